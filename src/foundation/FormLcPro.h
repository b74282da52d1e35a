#pragma once
#include "platform/Decimal.h"

#include <QDialog>
#include <QList>
#include <QString>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TLogon;

// One row of the product lookup's list.
struct ProdutoListado {
    QString codigo;
    QString nome;
    Decimal valor;
};

// The opening list: the first products by name.
QList<ProdutoListado> PrimeirosProdutos(TLogon& logon, int limite);
// Up to `limite` products whose name (or code) contains the text in capitals. The
// ones that begin with it come first, found through the index in name (code) order;
// only when they do not fill the list is the table scanned for the rest.
QList<ProdutoListado> PesquisaProdutos(TLogon& logon, const QString& texto, bool porCodigo, int limite = 25);

// Product lookup: hands back the code of the list's current row in CodigoEscolhido
// and DescricaoEscolhida when it closes ("0" when the list is empty), except when
// left by Escape: then both are empty, no product chosen.
class TFormLcPro : public QDialog {
    Q_OBJECT
public:
    explicit TFormLcPro(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QGroupBox* RadioGroup1;  // "| Localiza Produto |": "Nome", "Codigo"
    QRadioButton* RadioNome;
    QRadioButton* RadioCodigo;
    QTableWidget* DBGrid1;
    QLabel* LabelCodigo;  // the panel over the list: code and name of the current row
    QLabel* LabelNome;
    QPushButton* BotaoNovo = nullptr;  // "&Novo", only when the opener offers it

    int ItemIndex() const;  // 0 "Nome", 1 "Codigo"
    void SetItemIndex(int indice);
    // The code of the list's current row, "0" when the list is empty.
    QString CodigoAtual() const;

    void done(int r) override;

public slots:
    void Edit1Change();
    void RadioGroup1Click();
    void DBGrid1DblClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool escapado_ = false;  // closing by Escape: nothing chosen
    void Mostra(const QList<ProdutoListado>& lista);
    void AtualizaPainel();
};
