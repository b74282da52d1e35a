/*
 * Keeps one customer's receivables account. The customer is picked by code or through TFormBusca.
 * Extrato loads their statement into TabBalancete and MostraExtrato draws it, selecting the last
 * row. BitBtn3Click builds a LancamentoConta from the entry fields, passes it to LancaConta,
 * reloads the statement and can print a payment receipt. Deletion needs a supervisor grant and
 * then opens TFormExcLan on the current line. FormCreate enables posting only when
 * CashPeriod::Aberto reports an open period, and records that state in Label13's text, which
 * BitBtn3Click checks.
 */
#include "finance/FormCadDup.h"

#include "closing/Campos.h"
#include "finance/FormExcLan.h"
#include "foundation/Acesso.h"
#include "foundation/CashPeriod.h"
#include "foundation/FormBusca.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Invalid dates become empty cells.
QString DataTexto(const QDate& d) { return d.isValid() ? PtBr::FormatDate(d) : QString(); }
// An amount shows only in its own column: a credit line fills Crédito and leaves Débito blank, and
// a debit line the reverse.
QString Valor(const Decimal& v, bool mostra) { return mostra ? v.Format(2) : QString(); }

// direita is set only for the three money columns.
QTableWidgetItem* Celula(const QString& texto, bool direita = false)
{
    auto* i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

}  // namespace

TFormCadDup::TFormCadDup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Controle do Contas a Rec - Selecione um Cliente :."));
    resize(900, 600);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Contas a Receber"), this));

    auto* linhaCli = new QHBoxLayout;
    linhaCli->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    Edit2 = new QLineEdit(this);
    Maiusculas(Edit2);
    Edit2->setMaximumWidth(120);
    linhaCli->addWidget(Edit2);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral("Busca"));
    linhaCli->addWidget(SpeedButton2);
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setText(QStringLiteral("..."));
    linhaCli->addWidget(SpeedButton3);
    Label3 = new QLabel(QStringLiteral("Cliente"), this);
    linhaCli->addWidget(Label3, 1);
    lay->addLayout(linhaCli);

    DBGrid1 = NovaGrade({QStringLiteral("Cod Lanc"), QStringLiteral("Titulo"), QStringLiteral("Data"),
                         QStringLiteral("Historico"), QStringLiteral("Vencimento"), QStringLiteral("Débito"),
                         QStringLiteral("Crédito"), QStringLiteral("Saldo")},
                        this);
    lay->addWidget(DBGrid1, 1);

    auto* entrada = new QHBoxLayout;
    auto campo = [&](const QString& rotulo, QWidget* w) {
        auto* col = new QVBoxLayout;
        col->addWidget(new QLabel(rotulo, this));
        col->addWidget(w);
        entrada->addLayout(col);
    };
    MaskEdit1 = new QLineEdit(this);
    Cadastro::CampoMascara(MaskEdit1, QStringLiteral("99/99/99;_"));
    Edit1 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit3->setMaxLength(30);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setEditable(true);
    // Editable, so D or C can be typed. FormCreate starts it at C.
    ComboBox2->addItems({QStringLiteral("D"), QStringLiteral("C")});
    Edit5 = new QLineEdit(QStringLiteral("N"), this);
    Edit5->setToolTip(QStringLiteral("Libera Comissão Vendedor"));
    Edit4 = new QLineEdit(this);
    campo(QStringLiteral("Data"), MaskEdit1);
    campo(QStringLiteral("Cupom/Serv"), Edit1);
    campo(QStringLiteral("Historico"), Edit3);
    campo(QStringLiteral("D/C"), ComboBox2);
    campo(QStringLiteral("LV"), Edit5);
    campo(QStringLiteral("Valor"), Edit4);
    lay->addLayout(entrada);
    lay->addWidget(new QLabel(QStringLiteral("LV: Libera Comissão Vendedor"), this));

    auto* botoes = new QHBoxLayout;
    Label13 = new QLabel(this);
    botoes->addWidget(Label13);
    botoes->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Excluir Lancamento"), this);
    BitBtn3 = new QPushButton(QStringLiteral("F7/Con&firmar"), this);
    BitBtn4 = new QPushButton(QStringLiteral("F8/&Retornar"), this);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn4);
    lay->addLayout(botoes);
    Label25 = new QLabel(
        QStringLiteral("Para informar pagamentos ou informar débitos, é necessario abrir o caixa"), this);
    lay->addWidget(Label25);

    EnterMoveFoco(Edit2, MaskEdit1);
    EnterMoveFoco(MaskEdit1, Edit1);
    EnterMoveFoco(Edit1, Edit3);
    EnterMoveFoco(Edit3, ComboBox2);
    EnterMoveFoco(ComboBox2, Edit5);
    EnterMoveFoco(Edit5, Edit4);
    Cadastro::CampoNumero(Edit4, kLegendaValor, Cadastro::TipoNumero::Dinheiro);
    // Leaving Codigo loads the statement only when something was typed, so tabbing through an
    // empty field raises no "not registered" notice.
    AoSair(Edit2, this, [this] {
        if (!Edit2->text().trimmed().isEmpty())
            SpeedButton3Click();
    });
    MaskEdit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormCadDup::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormCadDup::SpeedButton3Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormCadDup::DBGrid1DblClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCadDup::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCadDup::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCadDup::BitBtn4Click);
    // The keys the captions name. The main window's handler (F2, F3) stays in
    // force; these act in this window only, as a click on the button would: the
    // field being left runs its exit first, and a disabled button does nothing.
    for (auto [tecla, botao] : {std::pair{Qt::Key_F7, BitBtn3}, std::pair{Qt::Key_F8, BitBtn4}}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        atalho->setContext(Qt::WindowShortcut);
        connect(atalho, &QShortcut::activated, botao, [botao] {
            if (!botao->isEnabled())
                return;
            botao->setFocus(Qt::ShortcutFocusReason);
            botao->click();
        });
    }
    FormCreate();
}

void TFormCadDup::FormCreate()
{
    for (QLineEdit* e : {Edit2, Edit3, Edit4, MaskEdit1, Edit1})
        e->clear();
    ComboBox2->setCurrentText(QStringLiteral("C"));
    // The statement and grid are emptied before the cash check, so the window starts with no
    // customer lines.
    TabBalancete.clear();
    MostraExtrato();
    int caixa = 0;
    try {
        // On an error caixa stays 0 and the window behaves as if the cash period were closed.
        caixa = CashPeriod::Aberto(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    const bool aberto = caixa != 0;
    Label13->setText(aberto ? kCaixaAberto : kCaixaFechado);
    // Only these are tied to the cash state; Excluir Lancamento, D/C, LV and Cupom/Serv stay
    // enabled either way.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, Edit2, Edit3, Edit4, MaskEdit1})
        w->setEnabled(aberto);
}

void TFormCadDup::SpeedButton2Click()
{
    try {
        // The cash period is checked again at the click, not taken from FormCreate's reading.
        if (CashPeriod::Aberto(*Logon) == 0) {
            Dialogs::Notice(kCaixaPrecisaAberto);
            return;
        }
        // Cleared first, so only a code set by this search is read afterwards.
        CodigoEscolhido.clear();
        TFormBusca busca(this);
        Modal::Run(busca);
        const auto codigo = NumeroInteiro(CodigoEscolhido);
        // The fields are filled only when the code names a stored customer; otherwise both are
        // cleared.
        const auto nome = codigo ? NomeCliente(*Logon, *codigo) : std::nullopt;
        Edit2->setText(nome ? QString::number(*codigo) : QString());
        // Historico is prefilled with the name cut to 30 characters, its maximum length.
        Edit3->setText(nome ? nome->left(30) : QString());
        Edit2->setFocus();
        // The chosen customer's lines show at once: they used to wait until the
        // code field was left, so the window kept showing the previous customer.
        if (nome)
            Extrato();
        // Returning here skips the setFocus at the end, which the success path has already done.
        return;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Edit2->setFocus();
}

bool TFormCadDup::Extrato()
{
    const auto codigo = NumeroInteiro(Edit2->text());
    try {
        const auto nome = codigo ? NomeCliente(*Logon, *codigo) : std::nullopt;
        if (!nome) {
            Dialogs::Notice(kClienteNaoCadastrado);
            Edit2->setFocus();
            // On an unknown code, TabBalancete, codigo_ and the grid keep the previous customer's
            // data.
            return false;
        }
        Label3->setText(*nome);
        TabBalancete = ExtratoCliente(*Logon, *codigo, *nome);
        // Updated only after ExtratoCliente returns, so an exception leaves codigo_ and
        // TabBalancete as they were.
        codigo_ = *codigo;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    MostraExtrato();
    return true;
}

void TFormCadDup::MostraExtrato()
{
    // Dropping to zero rows first discards the old items before the new count is set.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(TabBalancete.size()));
    for (int i = 0; i < TabBalancete.size(); ++i) {
        const LinhaExtrato& l = TabBalancete[i];
        DBGrid1->setItem(i, 0, Celula(QString::number(l.entrada)));
        DBGrid1->setItem(i, 1, Celula(l.duplicata));
        DBGrid1->setItem(i, 2, Celula(DataTexto(l.data)));
        DBGrid1->setItem(i, 3, Celula(l.historico));
        DBGrid1->setItem(i, 4, Celula(DataTexto(l.vencimento)));
        DBGrid1->setItem(i, 5, Celula(Valor(l.debito, !l.ehCredito), true));
        DBGrid1->setItem(i, 6, Celula(Valor(l.credito, l.ehCredito), true));
        DBGrid1->setItem(i, 7, Celula(l.saldo.Format(2), true));
    }
    // The last line is selected; with 3 lines that is row 2, the latest entry and its balance.
    if (!TabBalancete.isEmpty())
        DBGrid1->selectRow(int(TabBalancete.size()) - 1);
}

void TFormCadDup::SpeedButton3Click() { Extrato(); }

void TFormCadDup::DBGrid1DblClick()
{
    const int i = DBGrid1->currentRow();
    // A double click starts an entry against the clicked line: today's date, that line's nfiscal
    // as Cupom/Serv, and focus on Historico.
    MaskEdit1->setText(PtBr::FormatDate(Relogio::Hoje()));
    Edit1->setText(i >= 0 && i < TabBalancete.size() ? TabBalancete[i].nfiscal.trimmed() : QString());
    Edit3->setFocus();
}

// Focus entering Data clears Cupom/Serv, so a value set by a double click lasts only while the
// user stays out of the date field.
void TFormCadDup::MaskEdit1Enter() { Edit1->clear(); }

bool TFormCadDup::eventFilter(QObject* o, QEvent* e)
{
    if (o == MaskEdit1 && e->type() == QEvent::FocusIn)
        MaskEdit1Enter();
    if (o == Edit2 && e->type() == QEvent::FocusIn)
        Label3->setText(QStringLiteral("Cliente"));
    return QDialog::eventFilter(o, e);
}

void TFormCadDup::BitBtn3Click()
{
    // The cash state is read from the label that FormCreate set.
    if (Label13->text() == kCaixaFechado)
        return;
    // Valor must pass LeCampo before anything is posted.
    if (!Cadastro::LeCampo(Edit4, std::nullopt))
        return;
    LancamentoConta e{Edit2->text(), MaskEdit1->text(), Edit1->text(), Edit3->text(),
                      ComboBox2->currentText(), Edit5->text(), Edit4->text()};
    const ResultadoLancamentoConta r = LancaConta(*Logon, e);
    // The cupom from LancaConta is shown before ok is checked, so it updates even on a refusal.
    Edit1->setText(r.cupom);
    if (!r.ok) {
        Dialogs::Notice(r.mensagem);
        return;
    }
    // Reloads the statement so the new line and its balance show; the result is ignored.
    Extrato();
    // A receipt of payment only for a payment that was booked.
    if (r.pagamento && Dialogs::Ask(QStringLiteral("Deseja Imprimir Recibo do pagamento?"),
                                    QStringLiteral("Imprimir Recibo"), false)) {
        try {
            if (const auto cliente = LeClienteRecibo(*Logon, Edit2->text().trimmed().toLongLong())) {
                // The cupom from LancaConta goes into the receipt.
                e.cupom = r.cupom;
                imptexto = ReciboPagamento(*cliente, e, r, Relogio::Agora());
                ImprimeReciboPagamento(imptexto);
            }
        } catch (const SqlError& err) {
            Dialogs::Error(err.Text());
        }
    }
    // Date, history and value are cleared for the next entry, while customer, D/C, LV and
    // Cupom/Serv stay.
    Edit3->clear();
    Edit4->clear();
    MaskEdit1->clear();
    MaskEdit1->setFocus();
}

void TFormCadDup::BitBtn1Click()
{
    // The grant is reset before asking, so an earlier grant cannot pass this check.
    MasterLiberado = QStringLiteral("N");
    AcessoLiberado = 0;
    PerguntaSupervisor(this);
    // Only "S" or "C" count as a master grant.
    const bool master = MasterLiberado == QLatin1String("S") || MasterLiberado == QLatin1String("C");
    // The granting name is read before RestauraAcessoOperador runs and is passed to TFormExcLan as
    // Operador.
    const QString operador = NomeLiberador;
    RestauraAcessoOperador();
    if (!master)
        return;
    TFormExcLan exc(this);
    const int i = DBGrid1->currentRow();
    // The current line's entry number is prefilled. Cliente is codigo_, which is -1 until a
    // statement has loaded.
    exc.Edit1->setText(i >= 0 && i < TabBalancete.size() ? QString::number(TabBalancete[i].entrada) : QString());
    exc.Cliente = codigo_;
    exc.Operador = operador;
    Modal::Run(exc);
    // The statement is reloaded only when a code is typed; the dialog's outcome is not checked.
    if (!Edit2->text().trimmed().isEmpty())
        Extrato();
}

// Retornar closes with reject().
void TFormCadDup::BitBtn4Click() { reject(); }
