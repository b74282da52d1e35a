#pragma once
#include "finance/Pagar.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Localiza Duplicatas": every payable title in a read-only list. However it
// closes, CodigoEscolhido holds the number of the current row (empty for an empty
// list) and IdEscolhido that title's ID (0 for none).
class TFormBusDupX : public QDialog {
    Q_OBJECT
public:
    explicit TFormBusDupX(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // the number searched, as typed (letter case counts)
    QPushButton* BitBtn1;   // "&Localiza"
    QTableWidget* DBGrid1;

    QList<Pagar::Titulo> Pagar;  // the in-memory copy the list shows
    qint64 IdEscolhido = 0;

    // Moves the list to the first title whose number is exactly the text.
    bool Localiza(const QString& numero);

public slots:
    void FormCreate();
    void BitBtn1Click();
    void FormClose();

protected:
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
};
