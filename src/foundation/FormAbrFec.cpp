/*
 * Builds the cash-period dialog and wires up three flows. Opening: BitBtn2 enables the date, the
 * float and Confirme, then BitBtn4 checks them and calls CashPeriod::Abre. Closing: BitBtn1 asks
 * about open comandas, then calls CashPeriod::Fecha. Reopening: BitBtn5 enables Edit4, then
 * BitBtn6 turns its text into a number for CashPeriod::Reabre. Each confirm step calls
 * MostraEstado after its CashPeriod call, which rereads the open period and refreshes the two
 * status labels. The operator name and the last supervisor come from the shared NomeOperador and
 * UltimoLiberador values.
 */
#include "foundation/FormAbrFec.h"

#include "foundation/Cadastro.h"
#include "foundation/CamposSenha.h"
#include "foundation/CashPeriod.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Decimal.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kLegendaValor = QStringLiteral("Valor abertura do caixa");

// With auto-default off, a focused button does not become the dialog's default, so Enter in a
// field does not click whichever button last had focus.
QPushButton* Botao(const QString& texto, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

TFormAbrFec::TFormAbrFec(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Abertura e Fechamento do Movimento do Caixa"));
    auto* lay = new QVBoxLayout(this);

    auto* estado = new QGridLayout;
    estado->addWidget(new QLabel(QStringLiteral("Estado do Caixa"), this), 0, 0);
    Label4 = new QLabel(this);
    estado->addWidget(Label4, 0, 1);
    estado->addWidget(new QLabel(QStringLiteral("Movimento de Caixa N."), this), 1, 0);
    Label6 = new QLabel(this);
    estado->addWidget(Label6, 1, 1);
    QFont grande = Label4->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    Label4->setFont(grande);
    Label6->setFont(grande);
    lay->addLayout(estado);

    auto* abertura = new QGroupBox(QStringLiteral("| Abertura do caixa |"), this);
    auto* ga = new QGridLayout(abertura);
    ga->addWidget(new QLabel(QStringLiteral("Data"), abertura), 0, 0);
    MaskEdit1 = new QLineEdit(abertura);
    Cadastro::CampoMascara(MaskEdit1, QStringLiteral("99/99/99; "));
    ga->addWidget(MaskEdit1, 0, 1);
    ga->addWidget(new QLabel(kLegendaValor, abertura), 1, 0);
    Edit3 = new QLineEdit(QStringLiteral("0"), abertura);
    ga->addWidget(Edit3, 1, 1);
    ga->addWidget(new QLabel(QStringLiteral("Nome Operador"), abertura), 2, 0);
    Edit1 = new QLineEdit(abertura);
    Edit1->setReadOnly(true);
    // With NoFocus, the read-only operator name stays out of the tab order.
    Edit1->setFocusPolicy(Qt::NoFocus);
    ga->addWidget(Edit1, 2, 1);
    BitBtn4 = Botao(QStringLiteral("&Confirme"), abertura);
    ga->addWidget(BitBtn4, 3, 1);
    lay->addWidget(abertura);

    auto* reabre = new QGroupBox(this);
    auto* gr = new QGridLayout(reabre);
    gr->addWidget(new QLabel(QStringLiteral("Reabrir Caixa de numero"), reabre), 0, 0);
    gr->addWidget(new QLabel(QStringLiteral("somente p/alterar lancamentos"), reabre), 1, 0);
    Edit4 = new QLineEdit(QStringLiteral("0"), reabre);
    gr->addWidget(Edit4, 0, 1);
    BitBtn6 = Botao(QStringLiteral("Confirmar"), reabre);
    gr->addWidget(BitBtn6, 1, 1);
    lay->addWidget(reabre);

    auto* botoes = new QHBoxLayout;
    BitBtn2 = Botao(QStringLiteral("&Abrir Novo Movimento de Caixa"), this);
    BitBtn1 = Botao(QStringLiteral("&Fechar Caixa"), this);
    BitBtn5 = Botao(QStringLiteral("Reabrir Movimento &Caixa\nJa fechado.."), this);
    BitBtn3 = Botao(QStringLiteral("&Retornar"), this);
    for (QPushButton* b : {BitBtn2, BitBtn1, BitBtn5, BitBtn3})
        botoes->addWidget(b);
    lay->addLayout(botoes);

    // The opening and reopening inputs start disabled. Only BitBtn2 and BitBtn5 enable them, so
    // Confirme and Confirmar cannot be used before their fields are set up.
    for (QWidget* w : std::initializer_list<QWidget*>{MaskEdit1, Edit3, Edit4, BitBtn4, BitBtn6})
        w->setEnabled(false);

    connect(BitBtn2, &QPushButton::clicked, this, &TFormAbrFec::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormAbrFec::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAbrFec::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormAbrFec::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormAbrFec::BitBtn6Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves from the date to the float and then to Confirme.
    AoEnter(MaskEdit1, [this] { Edit3->setFocus(Qt::TabFocusReason); });
    // An empty value is 0; a text that is no number never gets past the field rule.
    AoEnter(Edit3, [this] {
        ZeroSeVazio();
        BitBtn4->setFocus();
    });
    // The float is also set to 0 when focus leaves the field, so a cleared float does not stay
    // empty.
    Cadastro::AoSair(Edit3, [this] { ZeroSeVazio(); });
    Cadastro::CampoNumero(Edit3, kLegendaValor, Cadastro::TipoNumero::Dinheiro, ValoresDigitados::kDinheiroComSinal);
    AoEnter(Edit4, [this] { BitBtn6->setFocus(); });
    EnterClica({BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6});
    // The dialog filters Edit4's events so that its FocusIn runs Edit4Enter.
    Edit4->installEventFilter(this);

    // This is the same NomeOperador that BitBtn4Click passes to CashPeriod::Abre.
    Edit1->setText(NomeOperador);
    MostraEstado();
}

void TFormAbrFec::MostraEstado()
{
    // If the query fails, the error is shown and caixa stays 0, so the labels then read closed
    // with no number.
    int caixa = 0;
    try {
        caixa = CashPeriod::Aberto(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Label4->setText(caixa != 0 ? QStringLiteral("Caixa Aberto") : QStringLiteral("Caixa Fechado"));
    // The period number is padded to seven digits, for example 42 becomes "0000042".
    Label6->setText(caixa != 0 ? PtBr::FormatFloat(u"0000000", double(caixa)) : QString());
}

bool TFormAbrFec::eventFilter(QObject* obj, QEvent* e)
{
    // Each FocusIn of Edit4 enables Confirmar again, after BitBtn6Click has disabled it. The event
    // is passed on and never consumed.
    if (obj == Edit4 && e->type() == QEvent::FocusIn)
        Edit4Enter();
    return QDialog::eventFilter(obj, e);
}

void TFormAbrFec::ZeroSeVazio()
{
    // Checked as a whole by the field rule, not key by key: a per-key check refused
    // the second separator of "1.234,56" and opened the period with 1,234.
    if (Edit3->text().trimmed().isEmpty())
        Edit3->setText(QStringLiteral("0"));
}

void TFormAbrFec::BitBtn2Click()
{
    MaskEdit1->setEnabled(true);
    Edit3->setEnabled(true);
    BitBtn4->setEnabled(true);
    // Today's date is filled in on each click. The float keeps whatever text it last held.
    MaskEdit1->setText(PtBr::FormatDate(Relogio::Hoje()));
    MaskEdit1->setFocus(Qt::TabFocusReason);
}

void TFormAbrFec::BitBtn4Click()
{
    const std::optional<QDate> data = PtBr::ParseDate(MaskEdit1->text());
    // A date that PtBr::ParseDate cannot read stops the opening before the float is looked at.
    if (!data) {
        Dialogs::Notice(QStringLiteral("|        Preencha os Campos Data e Valor       |"));
        MaskEdit1->setFocus();
        return;
    }
    // Read by the one money reader ("1.234,56" is 1234,56), within what the column
    // holds; a value that is no number is refused naming the field.
    ZeroSeVazio();
    const std::optional<Decimal> abertura = Cadastro::LeCampo(Edit3);
    // If the value is refused, nothing is opened and the field keeps its text.
    if (!abertura)
        return;
    // The status is refreshed and the message shown whether or not the open succeeded; only r.ok
    // closes the dialog.
    const CashPeriod::Resultado r = CashPeriod::Abre(*Logon, *data, *abertura, NomeOperador, UltimoLiberador);
    MostraEstado();
    Dialogs::Notice(r.mensagem);
    if (r.ok)
        accept();
}

void TFormAbrFec::BitBtn1Click()
{
    try {
        const int comandas = CashPeriod::ComandasAbertas(*Logon);
        // With zero open comandas the question is skipped. Answering no cancels the close. A
        // failed count also cancels it, after showing the error.
        if (comandas > 0
            && !Dialogs::Ask(CashPeriod::PerguntaFechamento(comandas), QStringLiteral("Mensagem"), false))
            return;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    // The result message is shown on success and on failure, and the dialog stays open in both
    // cases.
    const CashPeriod::Resultado r = CashPeriod::Fecha(*Logon, UltimoLiberador);
    MostraEstado();
    Dialogs::Notice(r.mensagem);
}

void TFormAbrFec::BitBtn5Click()
{
    Edit4->setEnabled(true);
    Edit4->setFocus(Qt::TabFocusReason);
    // Edit4Enter is called directly as well as from the FocusIn filter, so Confirmar is enabled
    // even if no FocusIn arrives.
    Edit4Enter();
}

void TFormAbrFec::Edit4Enter()
{
    if (Edit4->isEnabled())
        BitBtn6->setEnabled(true);
}

void TFormAbrFec::BitBtn6Click()
{
    // Confirmar is disabled here and Edit4 at the end, so each reopen starts again from BitBtn5.
    BitBtn6->setEnabled(false);
    BitBtn3->setFocus();
    const std::optional<double> n = PtBr::ParseNumber(Edit4->text());
    double numero = n ? *n : 0;
    // Unreadable text counts as 0. A number with a fraction, or one above 2147483647, becomes -1
    // before the int conversion. For example, 12.0 gives 12, 12.5 gives -1 and 3e9 gives -1.
    if (numero != double(qint64(numero)) || numero > 2147483647.0)
        numero = -1;
    const CashPeriod::Resultado r = CashPeriod::Reabre(*Logon, int(numero), UltimoLiberador);
    // Only failures are reported. A successful reopen just refreshes the status.
    if (!r.ok)
        Dialogs::Notice(r.mensagem);
    MostraEstado();
    Edit4->setEnabled(false);
}
