/*
 * Shows the cash book one account at a time: the label names the account held in conta_, and the
 * grid lists TabCaixa, the entries Recarrega loads for it. Each action opens a modal window, and
 * the entry and report actions reload the grid once it closes. The entry buttons first pass
 * TemConta, which refuses without an account and stores the account number in ContaAtual. The
 * reports also store that number when an account is shown. Closing the window closes the logon's
 * tables.
 */
#include "finance/FormBan.h"

#include "finance/CaixaLivroCampos.h"
#include "finance/FormAlterarx.h"
#include "finance/FormCadBan.h"
#include "finance/FormDespesas.h"
#include "finance/FormEntradax.h"
#include "finance/FormExcluirx.h"
#include "finance/FormImp.h"
#include "finance/FormMedia.h"
#include "foundation/Cadastro.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormBan::TFormBan(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Controle de Caixa / C.Corrente :."));
    auto* lay = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* cad = menu->addMenu(QStringLiteral("&A- Cadastros"));
    cad->addAction(QStringLiteral("&1-Cadastro da Empresa"), this, &TFormBan::Empresa);
    cad->addAction(QStringLiteral("&2-Cadastro Cod (Desp/Cred)"), this, &TFormBan::Codigos);
    cad->addAction(QStringLiteral("&3-Cadastro Contas"), this, &TFormBan::Contas);
    QMenu* rel = menu->addMenu(QStringLiteral("&B-Relatórios"));
    rel->addAction(QStringLiteral("&1-Extrato Conta Corrente"), this, &TFormBan::Extrato);
    rel->addAction(QStringLiteral("&2-Relatorio de Despesas/Creditos por Codigos"), this, &TFormBan::TotaisCodigos);
    QMenu* sair = menu->addMenu(QStringLiteral("&C-Sair do Sistema"));
    sair->addAction(QStringLiteral("&1-sair do Sistema"), this, &QDialog::close);
    lay->setMenuBar(menu);

    auto* topo = new QHBoxLayout;
    Label1 = new QLabel(this);
    QFont negrito = Label1->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    Label1->setFont(negrito);
    BitBtn5 = new QPushButton(QStringLiteral("&5-Contas"), this);
    topo->addWidget(Label1, 1);
    topo->addWidget(BitBtn5);
    lay->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setColumnCount(5);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("DATA"), QStringLiteral("DESP"), QStringLiteral("HISTORICO"),
                                        QStringLiteral("CREDITO"), QStringLiteral("DEBITO")});
    // The grid is read-only and selects whole rows, one at a time, so the current row always
    // stands for a single entry.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    corpo->addWidget(DBGrid1, 1);
    auto* botoes = new QVBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&1-Inserir lançamento"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&2-Alterar lançamento"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&3-Excluir lançamento"), this);
    BitBtn9 = new QPushButton(QStringLiteral("&9-Sair do Sistema"), this);
    // With autoDefault off, pressing Enter in the dialog does not click whichever button has
    // focus.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn9}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    BitBtn5->setAutoDefault(false);
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    lay->addLayout(corpo, 1);
    resize(900, 600);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormBan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormBan::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormBan::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormBan::Contas);
    connect(BitBtn9, &QPushButton::clicked, this, &QDialog::close);
    // FormCreate runs last because MostraConta writes to Label1 and DBGrid1, so both must already
    // exist.
    FormCreate();
}

void TFormBan::FormCreate()
{
    // A failed read or an empty account list leaves no account, so the label shows Rotulo of none
    // and the grid stays empty.
    std::optional<LivroCaixa::Conta> primeira;
    try {
        const QList<LivroCaixa::Conta> contas = LivroCaixa::Contas(*Logon);
        if (!contas.isEmpty())
            primeira = contas.first();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    MostraConta(primeira);
}

std::optional<LivroCaixa::Lancamento> TFormBan::Atual() const
{
    // Grid rows are filled in TabCaixa order, so the row index is the list index. No current row
    // (-1) or an index past the end gives none.
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= TabCaixa.size())
        return std::nullopt;
    return TabCaixa[r];
}

void TFormBan::MostraConta(std::optional<LivroCaixa::Conta> conta)
{
    conta_ = std::move(conta);
    Label1->setText(LivroCaixa::Rotulo(conta_));
    Recarrega();
}

void TFormBan::Recarrega()
{
    // The current row is kept so the reload lands near the same entry. With 5 entries and row 7
    // before, qBound(0, 7, 4) selects row 4; with no row before (-1), it selects row 0.
    const int antes = DBGrid1->currentRow();
    // The list is cleared first, so a failed read or no account shows an empty grid rather than
    // the previous entries.
    TabCaixa.clear();
    if (conta_) {
        try {
            TabCaixa = LivroCaixa::Lancamentos(*Logon, conta_->numero);
        } catch (const SqlError& e) {
            Dialogs::Error(e.Text());
        }
    }
    DBGrid1->setRowCount(TabCaixa.size());
    for (int r = 0; r < TabCaixa.size(); ++r) {
        const LivroCaixa::Lancamento& l = TabCaixa[r];
        const QStringList celulas = {PtBr::FormatDate(l.data), QString::number(l.desp), l.historico,
                                     PtBr::FormatFloat(u"0.00", l.credito), PtBr::FormatFloat(u"0.00", l.debito)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // Columns 3 and 4, CREDITO and DEBITO, hold the two-decimal amounts and are
            // right-aligned.
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    }
    if (!TabCaixa.isEmpty())
        DBGrid1->setCurrentCell(qBound(0, antes, int(TabCaixa.size()) - 1), 0);
}

bool TFormBan::TemConta()
{
    if (!conta_) {
        Dialogs::Notice(QStringLiteral("  Conta não Selecionada ou não aberta..   "));
        return false;
    }
    // ContaAtual is set only when the check passes, just before an entry window opens.
    ContaAtual = conta_->numero;
    return true;
}

void TFormBan::BitBtn1Click()
{
    if (!TemConta())
        return;
    {
        TFormEntradax f(this);
        Modal::Run(f);
    }
    Recarrega();
}

void TFormBan::BitBtn2Click()
{
    if (!TemConta())
        return;
    // Without a current row no window opens, but the grid is still reloaded.
    if (const auto l = Atual()) {
        TFormAlterarx f(*l, this);
        Modal::Run(f);
    }
    Recarrega();
}

void TFormBan::BitBtn3Click()
{
    if (!TemConta())
        return;
    if (const auto l = Atual()) {
        TFormExcluirx f(*l, this);
        Modal::Run(f);
    }
    Recarrega();
}

void TFormBan::Contas()
{
    {
        TFormCadBan f(this);
        Modal::Run(f);
    }
    // An empty choice (no account at all) keeps the account on show.
    const auto numero = Cadastro::CodigoDe(CodigoBanEscolhido);
    if (!numero) {
        Recarrega();
        return;
    }
    // The account read by number replaces the one on show and reloads its entries. On a read
    // error, the previous account stays.
    try {
        MostraConta(LivroCaixa::ContaPorNumero(*Logon, *numero));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormBan::Empresa() { Janelas::Abre(QStringLiteral("TFormEmpresa"), this); }

void TFormBan::Codigos()
{
    TFormDespesas f(this);
    Modal::Run(f);
}

void TFormBan::Extrato()
{
    // With no account shown, ContaAtual keeps whatever it held before.
    if (conta_)
        ContaAtual = conta_->numero;
    {
        TFormImp f(this);
        Modal::Run(f);
    }
    Recarrega();
}

void TFormBan::TotaisCodigos()
{
    if (conta_)
        ContaAtual = conta_->numero;
    {
        TFormMedia f(this);
        Modal::Run(f);
    }
    Recarrega();
    // Unlike the other actions, this one moves the selection back to the first row after the
    // reload.
    if (!TabCaixa.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TFormBan::FormClose()
{
    if (Logon)
        Logon->FechaTabelas();
}

void TFormBan::closeEvent(QCloseEvent* e)
{
    // FormClose runs on every close, whether from the menu, BitBtn9 or the window frame, before
    // the base handling.
    FormClose();
    QDialog::closeEvent(e);
}
