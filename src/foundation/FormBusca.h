#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Customer search: at most 78 customers whose name, address or phone holds the
// typed text; the code of the item focused last is left in CodigoEscolhido.
class TFormBusca : public QDialog {
    Q_OBJECT
public:
    explicit TFormBusca(QWidget* parent = nullptr);

    // The select of a search mode (0 name, 1 address, 2 phone); the pattern is bound.
    static QString SqlBusca(int modo);

    QLineEdit* Edit1;
    Cadastro::RadioGroup* RadioGroup1;  // "Nome", "Endereço", "Telefone"
    QTreeWidget* ListView1;             // item: name; first sub-item: code
    QLabel* Label2;                     // the focused customer's details
    QPushButton* BotaoNovo = nullptr;   // "&Novo", only when the opener offers it

    bool eventFilter(QObject* o, QEvent* e) override;

public slots:
    void FormCreate();
    void Edit1Change();
    void ListView1Click();
    void ListView1DblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Enche(const QString& sql, const QVariantList& valores);
    void Detalhe(const QString& codigo);
};
