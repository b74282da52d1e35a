#pragma once
#include <QDialog>

class QPushButton;
class QTableWidget;

// A look at the composed products; any key, a double click or "Retorna" closes it.
class TFormVerKits : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerKits(QWidget* parent = nullptr);

    QTableWidget* DBGrid1;
    QPushButton* BitBtn1;  // "Retorna"

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};
