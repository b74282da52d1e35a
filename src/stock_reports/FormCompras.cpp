/*
 * Purchase order window. It shows one order header with its items and totals, creates, browses,
 * deletes and saves orders, and opens the item insert and alter dialogs. pedido_ holds the shown
 * order, or none, and itens_ holds its items as last read. Mostra replaces the order and reloads
 * the items through RecarregaItens, which also refreshes the totals. Database work runs inside
 * CamposEstoque::Executa, and the logon's tables are closed when the dialog finishes. Most actions
 * do nothing while no order is shown.
 */
#include "stock_reports/FormCompras.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/FormAltItens.h"
#include "stock_reports/FormCompraQui.h"
#include "stock_reports/FormInsItens.h"
#include "stock_reports/FormVerPedComp.h"
#include "stock_reports/Movimentos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TFormCompras::TFormCompras(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Controle de Compras :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Controle de Pedido de Compras"), this));
    auto* g = new QGridLayout;
    // Puts the label in column c and the widget in c+1, so row 0 holds three label and field pairs
    // at columns 0, 2 and 4.
    auto campo = [&](int r, int c, const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, this), r, c);
        g->addWidget(w, r, c + 1);
    };
    // The order number is a label and cannot be edited.
    DBEditPedido = new QLabel(this);
    campo(0, 0, QStringLiteral("Pedido"), DBEditPedido);
    DBEdit3 = CamposEstoque::Data(this);
    campo(0, 2, QStringLiteral("Data pedido"), DBEdit3);
    DBEdit4 = CamposEstoque::Data(this);
    campo(0, 4, QStringLiteral("Data para entrega"), DBEdit4);
    DBEdit5 = new QLineEdit(this);
    DBEdit5->setMaxLength(15);
    campo(1, 0, QStringLiteral("Prazo"), DBEdit5);
    DBEdit2 = new QLineEdit(this);
    campo(1, 2, QStringLiteral("Fornecedor"), DBEdit2);
    SpeedButton1 = Cadastro::BotaoRapido(QStringLiteral("..."), this);
    LabelFornecedor = new QLabel(this);
    g->addWidget(SpeedButton1, 1, 4);
    g->addWidget(LabelFornecedor, 1, 5);
    DBEdit6 = new QLineEdit(this);
    DBEdit6->setMaxLength(60);
    g->addWidget(new QLabel(QStringLiteral("Observação"), this), 2, 0);
    // The observation field spans the five columns to the right of its label.
    g->addWidget(DBEdit6, 2, 1, 1, 5);
    lay->addLayout(g);
    BitBtn7 = new QPushButton(QStringLiteral("&A-Novo Pedido"), this);
    BitBtn8 = new QPushButton(QStringLiteral("&B-Ver Pedidos"), this);
    BitBtn9 = new QPushButton(QStringLiteral("&C-Excluir Pedido"), this);
    BitBtn6 = new QPushButton(QStringLiteral("&D-Confirme"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn7, BitBtn8, BitBtn9, BitBtn6}));
    DBGrid1 = NovaGrade({QStringLiteral("CODIGO"), QStringLiteral("Nome"), QStringLiteral("QUANT"),
                         QStringLiteral("CUSTO"), QStringLiteral("IPI"), QStringLiteral("ICM"), QStringLiteral("Total")},
                        this);
    lay->addWidget(DBGrid1);
    auto* tot = new QHBoxLayout;
    LabelPedido = new QLabel(this);
    LabelIpi = new QLabel(this);
    LabelTotal = new QLabel(this);
    for (auto [rotulo, l] : {std::pair{QStringLiteral("Pedido"), LabelPedido}, std::pair{QStringLiteral("IPI"), LabelIpi},
                             std::pair{QStringLiteral("Total"), LabelTotal}}) {
        tot->addWidget(new QLabel(rotulo, this));
        tot->addWidget(l);
    }
    lay->addLayout(tot);
    BitBtn1 = new QPushButton(QStringLiteral("&E-Inserir"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&F-Alterar"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&G-Excluir"), this);
    BitBtn5 = new QPushButton(QStringLiteral("&P-Imprimir"), this);
    BitBtn10 = new QPushButton(QStringLiteral("&R-Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2, BitBtn3, BitBtn5, BitBtn10}));
    // With no auto-default button, Enter in a field follows EnterCadeia instead of pressing a
    // button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    Cadastro::EnterCadeia({DBEdit3, DBEdit4, DBEdit5, DBEdit2, DBEdit6, BitBtn6});
    // Leaving the supplier field checks the code at once; see DBEdit2Exit.
    Cadastro::AoSair(DBEdit2, [this] { DBEdit2Exit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCompras::SpeedButton1Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormCompras::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFormCompras::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormCompras::BitBtn9Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormCompras::BitBtn6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCompras::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCompras::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCompras::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormCompras::BitBtn5Click);
    connect(BitBtn10, &QPushButton::clicked, this, &QDialog::reject);
    // finished is emitted on both accept and reject.
    connect(this, &QDialog::finished, [] { Logon->FechaTabelas(); });
    resize(820, 600);
    // The window opens on the order Compras::Primeiro returns; if there is none, the fields start
    // empty.
    CamposEstoque::Executa([this] { Mostra(Compras::Primeiro(*Logon)); });
}

void TFormCompras::Mostra(std::optional<Compras::Cabecalho> c)
{
    // Every field is set from pedido_, so an empty order clears them all.
    pedido_ = std::move(c);
    auto data = [](const std::optional<QDate>& d) { return d ? PtBr::FormatDate(*d) : QString(); };
    DBEditPedido->setText(pedido_ ? QString::number(pedido_->codigo) : QString());
    DBEdit3->setText(pedido_ ? data(pedido_->data) : QString());
    DBEdit4->setText(pedido_ ? data(pedido_->entrega) : QString());
    DBEdit5->setText(pedido_ ? pedido_->prazo : QString());
    DBEdit2->setText(pedido_ ? QString::number(pedido_->forne) : QString());
    DBEdit6->setText(pedido_ ? pedido_->obs : QString());
    // An unknown supplier shows an empty name.
    LabelFornecedor->setText(pedido_ ? NomeFornecedor(*Logon, pedido_->forne).value_or(QString()) : QString());
    RecarregaItens();
}

void TFormCompras::RecarregaItens()
{
    // Without an order the item list and the grid are empty.
    itens_ = pedido_ ? Compras::Itens(*Logon, pedido_->codigo) : QList<Compras::Item>{};
    DBGrid1->setRowCount(int(itens_.size()));
    for (int r = 0; r < itens_.size(); ++r) {
        const Compras::Item& i = itens_[r];
        // IPI and ICM are whole numbers shown with ",00" added, so 12 shows as "12,00".
        const QStringList c{i.codigo,      i.nome, i.quant.FormatTrim(), i.custo.Format(2), QString::number(i.ipi) + ",00",
                            QString::number(i.icm) + ",00", i.Total().Format(2)};
        for (int k = 0; k < c.size(); ++k)
            DBGrid1->setItem(r, k, new QTableWidgetItem(c[k]));
    }
    // The totals are computed from itens_ as just read.
    const Compras::Totais t = Compras::Totaliza(itens_);
    LabelPedido->setText(Compras::TotalTexto(t.pedido));
    LabelIpi->setText(Compras::TotalTexto(t.ipi));
    LabelTotal->setText(Compras::TotalTexto(t.Geral()));
}

void TFormCompras::BitBtn7Click()
{
    if (!Dialogs::Ask(QStringLiteral("Cadastrar um novo pedido de Compras ?"), QStringLiteral("Cadastrar"), false))
        return;
    CamposEstoque::Executa([this] {
        // Novo returns the new order's number, which is read back and shown.
        const int n = Compras::Novo(*Logon);
        Mostra(Compras::Le(*Logon, n));
        DBEdit3->setFocus();
        // The field may have had the focus already: the date is typed from its start.
        DBEdit3->setCursorPosition(0);
    });
}

void TFormCompras::BitBtn8Click()
{
    {
        // The chooser lives only inside this block. Its choice is read afterwards from
        // CodigoEscolhido.
        TFormVerPedComp v(this);
        Modal::Run(v);
    }
    bool ok = false;
    const int n = CodigoEscolhido.toInt(&ok);
    // Text that is no number, such as an empty choice, keeps the shown order.
    if (!ok)
        return;
    CamposEstoque::Executa([&] {
        // A number with no matching order also keeps the shown order.
        if (std::optional<Compras::Cabecalho> c = Compras::Le(*Logon, n))
            Mostra(c);
    });
}

void TFormCompras::BitBtn9Click()
{
    // The question is asked only while an order is shown. Without an order, or when the question
    // is declined, the first order is still reloaded.
    const bool sim = pedido_ && Cadastro::PerguntaExclui();
    CamposEstoque::Executa([&] {
        if (sim)
            Compras::Exclui(*Logon, pedido_->codigo);
        Mostra(Compras::Primeiro(*Logon));
        // CodigoEscolhido follows the order now shown, or is cleared when none is left.
        CodigoEscolhido = pedido_ ? QString::number(pedido_->codigo) : QString();
    });
}

void TFormCompras::BitBtn6Click()
{
    if (!pedido_)
        return;
    // The edits go to a copy; pedido_ is replaced only after the save is accepted.
    Compras::Cabecalho c = *pedido_;
    // An order is not saved without its date, term and supplier: keys that did not
    // reach a field are refused naming it, never saved as an empty order.
    if (!CamposEstoque::LeDataCampo(DBEdit3, QStringLiteral("Data pedido"), true, &c.data) ||
        !CamposEstoque::LeDataCampo(DBEdit4, QStringLiteral("Data para entrega"), false, &c.entrega))
        return;
    // A term that is blank or only spaces is refused.
    if (DBEdit5->text().trimmed().isEmpty()) {
        Dialogs::Notice(QStringLiteral("  O campo \"Prazo\" precisa ser preenchido  "));
        DBEdit5->setFocus();
        return;
    }
    // A code that is no number gives nullopt, so nome stays empty and the supplier is reported as
    // not found. A failed lookup returns at once.
    const std::optional<qint64> forne = Cadastro::CodigoDe(DBEdit2->text());
    std::optional<QString> nome;
    if (forne && !CamposEstoque::Executa([&] { nome = NomeFornecedor(*Logon, *forne); }))
        return;
    if (!nome) {
        Dialogs::Notice(kFornecedorNaoLocalizado);
        DBEdit2->setFocus();
        return;
    }
    LabelFornecedor->setText(*nome);
    c.prazo = DBEdit5->text();
    // The supplier code is stored narrowed to int.
    c.forne = int(*forne);
    c.obs = DBEdit6->text();
    QString recusa;
    if (!CamposEstoque::Executa([&] { recusa = Compras::SalvaCabecalho(*Logon, c); }))
        return;
    // A non-empty text from SalvaCabecalho is a refusal, and pedido_ keeps its former header.
    if (!recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        return;
    }
    // After a save the focus moves to item insertion.
    pedido_ = c;
    BitBtn1->setFocus();
}

void TFormCompras::DBEdit2Exit()
{
    CamposEstoque::Executa([this] {
        // Text that is no number is looked up as 0. If no supplier is found, the name is cleared,
        // a notice is shown and the focus goes back to the field.
        const std::optional<QString> nome = NomeFornecedor(*Logon, DBEdit2->text().trimmed().toLongLong());
        LabelFornecedor->setText(nome.value_or(QString()));
        if (!nome) {
            Dialogs::Notice(kFornecedorNaoLocalizado);
            DBEdit2->setFocus();
        }
    });
}

void TFormCompras::SpeedButton1Click()
{
    if (!pedido_)
        return;
    // The chosen code is checked at once, just as when the field is left.
    DBEdit2->setText(CamposEstoque::EscolheFornecedor(this));
    DBEdit2Exit();
}

void TFormCompras::BitBtn1Click()
{
    if (!pedido_)
        return;
    {
        // The items are reloaded after the dialog closes, whatever it did.
        TFormInsItens d(pedido_->codigo, this);
        Modal::Run(d);
    }
    CamposEstoque::Executa([this] { RecarregaItens(); });
}

void TFormCompras::BitBtn2Click()
{
    const int r = DBGrid1->currentRow();
    // A current row within the loaded items is needed.
    if (!pedido_ || r < 0 || r >= itens_.size())
        return;
    {
        TFormAltItens d(pedido_->codigo, itens_[r], this);
        Modal::Run(d);
    }
    CamposEstoque::Executa([this] { RecarregaItens(); });
}

void TFormCompras::BitBtn3Click()
{
    const int r = DBGrid1->currentRow();
    if (!pedido_ || r < 0 || r >= itens_.size() || !Cadastro::PerguntaExclui())
        return;
    CamposEstoque::Executa([&] {
        // The item is deleted by its id, and the grid and totals are then reloaded.
        Compras::ExcluiItem(*Logon, itens_[r].id);
        RecarregaItens();
    });
}

void TFormCompras::BitBtn5Click()
{
    if (!pedido_)
        return;
    CamposEstoque::Executa([this] {
        // The form uses the order and the items as held in memory, with totals recomputed from
        // itens_. Only the company and supplier are read from the database.
        const auto rel = TFormCompraQui(LeDadosCompraQui(*Logon, *pedido_, itens_, Compras::Totaliza(itens_)));
        rel->Visualiza(this);
    });
}
