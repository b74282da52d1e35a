/*
 * Builds and runs the supplier-invoice entry dialog, which gathers the invoice's items in the
 * in-memory list TabPedido, shows them in DBGrid1 with a running cost total, and books them all at
 * once through ProcessaNF. Lines come in one at a time from the product, quantity, cost and price
 * fields (BitBtn1Click), or in bulk from a purchase order (BitBtn5Click), which records the order
 * number in pedidoImportado. BitBtn4Click removes the selected line. Every change to TabPedido is
 * followed by MostraLinhas so the grid and total keep matching the list. Only when a booking runs
 * and returns no refusal are the list, the imported order and the entry fields cleared for the
 * next invoice.
 */
#include "stock_reports/FormNFEntrada.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/FormVerPedComp.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TFormNFEntrada::TFormNFEntrada(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Entrada N. Fiscais :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Entrada de Notas Fiscais"), this));
    auto* cab = new QGroupBox(QStringLiteral("| Entrada de Nota Fiscal |"), this);
    auto* g = new QGridLayout(cab);
    // Puts the label at column c and the field at c + 1, so each grid row can hold two label/field
    // pairs, at columns 0 and 2.
    auto campo = [&](int r, int c, const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, cab), r, c);
        g->addWidget(w, r, c + 1);
    };
    Edit2 = new QLineEdit(cab);
    Cadastro::Maiusculas(Edit2);
    campo(0, 0, QStringLiteral("Nota Fiscal N."), Edit2);
    MaskEdit1 = CamposEstoque::Data(cab);
    campo(0, 2, QStringLiteral("Data"), MaskEdit1);
    Edit3 = new QLineEdit(cab);
    Cadastro::Maiusculas(Edit3);
    campo(1, 0, QStringLiteral("Pedido/Obs"), Edit3);
    Edit7 = new QLineEdit(cab);
    campo(1, 2, QStringLiteral("Pedido Numero"), Edit7);
    Edit6 = new QLineEdit(cab);
    campo(2, 0, QStringLiteral("Fornecedor"), Edit6);
    SpeedButton2 = Cadastro::BotaoRapido(QStringLiteral("..."), cab);
    LabelFornecedor = new QLabel(cab);
    // The supplier and product rows use columns 2 and 3 for their picker button and name label
    // instead of a second label/field pair.
    g->addWidget(SpeedButton2, 2, 2);
    g->addWidget(LabelFornecedor, 2, 3);
    Edit1 = new QLineEdit(cab);
    Edit1->setMaxLength(14);
    Cadastro::Maiusculas(Edit1);
    CamposEstoque::LarguraCodigo(Edit1);
    campo(3, 0, QStringLiteral("Produto"), Edit1);
    SpeedButton1 = Cadastro::BotaoRapido(QStringLiteral("..."), cab);
    LabelNome = new QLabel(cab);
    g->addWidget(SpeedButton1, 3, 2);
    g->addWidget(LabelNome, 3, 3);
    Edit4 = new QLineEdit(cab);
    campo(4, 0, QStringLiteral("Quantidade"), Edit4);
    Edit5 = new QLineEdit(cab);
    campo(4, 2, QStringLiteral("Custo"), Edit5);
    Edit8 = new QLineEdit(cab);
    campo(5, 0, QStringLiteral("Venda"), Edit8);
    lay->addWidget(cab);
    DBGrid1 = NovaGrade({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Quantidade"),
                         QStringLiteral("Custo"), QStringLiteral("Total")},
                        this);
    lay->addWidget(DBGrid1);
    LabelTotal = new QLabel(this);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total Custo"), this));
    total->addWidget(LabelTotal);
    lay->addLayout(total);
    BitBtn1 = new QPushButton(QStringLiteral("&Confirme"), this);
    BitBtn4 = new QPushButton(QStringLiteral("&Estornar"), this);
    BitBtn6 = new QPushButton(QStringLiteral("Ver Pedidos"), this);
    BitBtn5 = new QPushButton(QStringLiteral("Importar Pedido"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Processar entrada"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn4, BitBtn6, BitBtn5, BitBtn3, BitBtn2}));
    // With autoDefault off, Enter pressed in a field does not fire one of these buttons as the
    // dialog default, so Enter only moves along the EnterCadeia chain.
    for (QPushButton* b : {BitBtn1, BitBtn4, BitBtn6, BitBtn5, BitBtn3, BitBtn2})
        b->setAutoDefault(false);
    Cadastro::EnterCadeia({Edit2, MaskEdit1, Edit3, Edit6, Edit1, Edit4, Edit5, Edit8, BitBtn1});
    Cadastro::CampoNumero(Edit4, QStringLiteral("Quantidade"), Cadastro::TipoNumero::Quantidade);
    Cadastro::CampoNumero(Edit5, QStringLiteral("Custo"), Cadastro::TipoNumero::Dinheiro, ValoresDigitados::kPrecoUnitario);
    Cadastro::CampoNumero(Edit8, QStringLiteral("Venda"), Cadastro::TipoNumero::Dinheiro, ValoresDigitados::kPrecoUnitario);
    // Focusing the product field clears the previous item (Edit1Enter), and focusing the supplier
    // field shows its picker button.
    CamposEstoque::AoEntrar(Edit1, [this] { Edit1Enter(); });
    CamposEstoque::AoEntrar(Edit6, [this] { SpeedButton2->setVisible(true); });
    Cadastro::AoSair(Edit1, [this] { Edit1Exit(); });
    Cadastro::AoSair(Edit6, [this] { Edit6Exit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormNFEntrada::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormNFEntrada::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn6Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormNFEntrada::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Runs on every close, whether through Retornar (reject) or any other finish, so the tables
    // are closed on each path.
    connect(this, &QDialog::finished, [] { Logon->FechaTabelas(); });
    resize(760, 560);
    // Fills the grid and the total label from the list as it stands, which is empty at
    // construction.
    MostraLinhas();
}

// Rebuilds the whole grid from TabPedido on each call, one row per line, with code, name, trimmed
// quantity, cost to 2 places and line total. LabelTotal gets the sum from TotalCusto,
// right-aligned in 12 characters. Grid row r therefore always shows TabPedido[r].
void TFormNFEntrada::MostraLinhas()
{
    DBGrid1->setRowCount(int(TabPedido.size()));
    for (int r = 0; r < TabPedido.size(); ++r) {
        const LinhaNF& l = TabPedido[r];
        const QStringList c{l.codigo, l.nome, l.quantidade.FormatTrim(), l.custo.Format(2), l.Total().Format(2)};
        for (int k = 0; k < c.size(); ++k)
            DBGrid1->setItem(r, k, new QTableWidgetItem(c[k]));
    }
    LabelTotal->setText(AlinhaDireita(QStringLiteral("#0.00"), 12, TotalCusto(TabPedido)));
}

// Clears the product, quantity and cost fields and the name label so a new line never starts from
// the previous item's values. The sale price Edit8 is not cleared here; Edit1Exit overwrites it
// when a product is found.
void TFormNFEntrada::Edit1Enter()
{
    for (QLineEdit* e : {Edit1, Edit4, Edit5})
        e->clear();
    LabelNome->clear();
}

void TFormNFEntrada::Edit1Exit()
{
    // A blank code leaves every field as it is.
    if (Edit1->text().trimmed().isEmpty())
        return;
    // Only a code that resolves to a product fills the cost, the sale price and the name. An
    // unknown code changes nothing here, and BitBtn1Click's LinhaDigitada then decides what to do
    // with the line.
    if (const std::optional<ProdutoEstoque> p = CamposEstoque::ProdutoDoCampo(Edit1)) {
        Edit5->setText(CamposEstoque::Quantia(p->custo));
        Edit8->setText(CamposEstoque::Quantia(p->valor));
        LabelNome->setText(p->nome);
    }
}

void TFormNFEntrada::SpeedButton1Click()
{
    CamposEstoque::EscolheProdutoPara(Edit1, this);
    // Returns focus to the code field so the Enter chain continues from it after the pick.
    Edit1->setFocus();
}

void TFormNFEntrada::Edit6Exit() { CamposEstoque::MostraFornecedor(Edit6, LabelFornecedor, Edit6->text()); }

void TFormNFEntrada::SpeedButton2Click()
{
    // Focus only goes back to the supplier field when MostraFornecedor reports success for the
    // chosen supplier.
    if (CamposEstoque::MostraFornecedor(Edit6, LabelFornecedor, CamposEstoque::EscolheFornecedor(this)))
        Edit6->setFocus();
}

void TFormNFEntrada::BitBtn1Click()
{
    // Each amount is refused in its own field, the focus there; a blank cost or price is 0.
    if (!Cadastro::LeCampo(Edit4, std::nullopt) || !Cadastro::LeCampo(Edit5) || !Cadastro::LeCampo(Edit8))
        return;
    // LinhaDigitada builds the line from the field texts and returns a non-empty message when it
    // refuses them. The line is added only when the message is empty.
    LinhaNF l;
    const QString recusa = LinhaDigitada(Edit1->text(), LabelNome->text(), Edit4->text(), Edit5->text(),
                                         Edit8->text(), &l);
    if (!recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        return;
    }
    // Appending at the end keeps TabPedido in grid order, which BitBtn4Click relies on when it
    // maps the current row to a list index.
    TabPedido << l;
    MostraLinhas();
    Edit1->setFocus();
}

void TFormNFEntrada::BitBtn4Click()
{
    const int r = DBGrid1->currentRow();
    // currentRow is -1 when nothing is selected, and the bounds check rejects it. Nothing is
    // removed unless the user confirms the deletion.
    if (r < 0 || r >= TabPedido.size() || !Cadastro::PerguntaExclui())
        return;
    TabPedido.removeAt(r);
    MostraLinhas();
}

void TFormNFEntrada::BitBtn6Click()
{
    {
        // The inner block destroys the viewer as soon as its modal run ends, before
        // CodigoEscolhido is copied into the order-number field.
        TFormVerPedComp v(this);
        Modal::Run(v);
    }
    Edit7->setText(CodigoEscolhido);
    Edit7->setFocus();
}

void TFormNFEntrada::BitBtn5Click()
{
    bool ok = false;
    const int numero = Edit7->text().trimmed().toInt(&ok);
    // A non-numeric order number is shown as 0, and the import below is skipped. The grid refresh
    // and the focus change still run.
    if (!ok)
        Edit7->setText(QStringLiteral("0"));
    // Example: with pedidoImportado empty and Edit7 set to 12, order 12 is imported. Clicking
    // again with 12 stops here, and trying 13 stops at the next check.
    if (ok && pedidoImportado == numero) {
        Dialogs::Notice(QStringLiteral("  Este pedido já foi importado  "));
        return;
    }
    if (ok && pedidoImportado) {
        // One invoice takes the lines of one order: the order it names is deleted with it.
        Dialogs::Notice(QStringLiteral("  Outro pedido já foi importado nesta nota  "));
        return;
    }
    CamposEstoque::Executa([&] {
        // When no order comes back, p is empty and the form keeps its current state.
        const std::optional<PedidoImportado> p = ok ? ImportaPedido(*Logon, numero) : std::nullopt;
        if (p) {
            Edit6->setText(QString::number(p->fornecedor));
            LabelFornecedor->setText(NomeFornecedor(*Logon, p->fornecedor).value_or(QString()));
            Edit3->setText(QStringLiteral("Pedido n.") + QString::number(numero));
            // The order's lines are added after any lines already typed; they do not replace them.
            TabPedido << p->linhas;
            pedidoImportado = numero;
        }
    });
    MostraLinhas();
    Edit2->setFocus();
}

void TFormNFEntrada::BitBtn3Click()
{
    // A supplier text that is not a whole number is replaced by 0.
    if (!NumeroInteiro(Edit6->text()))
        Edit6->setText(QStringLiteral("0"));
    // Takes a snapshot of the header fields, all lines and the imported order number at the moment
    // of booking.
    DadosNF d{Edit2->text(), MaskEdit1->text(), Edit3->text(), TabPedido, pedidoImportado};
    QString recusa;
    if (!CamposEstoque::Executa([&] { recusa = ProcessaNF(*Logon, d, Relogio::Hoje()); }))
        return;  // nothing written; the lines stay for correction
    // The date held in d after ProcessaNF is written back to the date field, even when a refusal
    // follows.
    MaskEdit1->setText(d.data);
    // On a refusal the list and the imported order stay so the user can correct them and book
    // again.
    if (!recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        return;
    }
    // Both pedidoImportado and the list are reset, so the next invoice can import an order again.
    TabPedido.clear();
    pedidoImportado.reset();
    MostraLinhas();
    for (QLineEdit* e : {Edit1, Edit3, Edit4, Edit5, Edit6, Edit2, MaskEdit1})
        e->clear();
    LabelNome->clear();
    LabelFornecedor->clear();
}
