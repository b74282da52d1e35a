/*
 * Records money paid in advance on an open comanda and prints a receipt for it. ComandoPagaAntes
 * checks access and opens the dialog with the comanda filled in. The dialog loads the payment
 * forms into its list and shows the advance already stored, both when it first appears and each
 * time the comanda field is left. On confirmation, GravaAntecipado checks the form and the amount,
 * then adds the amount inside a transaction, retrying when another terminal conflicts. Only a
 * stored advance sets Gravado and prints ReciboAntecipado's lines.
 */
#include "closing/FormPagaantes.h"

#include "closing/Campos.h"
#include "closing/ComandaOps.h"
#include "closing/ComandaFechamento.h"
#include "closing/SaldoAntecipado.h"
#include "foundation/Acesso.h"
#include "foundation/Cadastro.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kErroPreenchimento = QStringLiteral("|      Erro no Preenchimento     |");
const QString kFormaNaoCadastrada =
    QStringLiteral("  O campo \"Forma de pagamento\" precisa ser uma forma de pagamento cadastrada  ");

// The advance is booked under the form's two-digit code: one that names no
// payment form would reach no total of the cash report.
bool FormaCadastrada(const QString& forma, TLogon& logon)
{
    bool ok = false;
    // The code is the first two characters, trimmed: "03 CARTAO" gives 3. Text whose start is not
    // a number sets ok to false and is refused without a query.
    const int cd = forma.left(2).trimmed().toInt(&ok);
    return ok && logon.Valor(QStringLiteral("select count(*) from formapaga where cd = ?"), {cd}).toInt() > 0;
}
}  // namespace

QStringList FormasPagamento(TLogon& logon)
{
    QStringList r;
    // Rows come in code order and then id order. Two rows with the same code each give an entry.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                    QStringLiteral("select cd, nome from formapaga order by cd, id"), {},
                                    QStringLiteral("OPEN"));
    while (q.next())
        r << QStringLiteral("%1 %2").arg(q.value(0).toInt(), 2, 10, QLatin1Char('0')).arg(q.value(1).toString());
    return r;
}

ResultadoAntecipado GravaAntecipado(const QString& mesa, Decimal valor, const QString& forma, TLogon& logon)
{
    // Cut to the same 20 characters the dialog passes and the update stores. This lets the
    // comparison with the stored form match.
    const QString f = forma.left(20);
    // Attempts 0 to 4: a conflict on any of the first four starts over with a fresh header read.
    // The fifth conflict, or any other SqlError, propagates to the caller.
    for (int tentativa = 0;; ++tentativa) {
        try {
            Transacao t(logon);
            const auto cab = LeCabecalho(mesa, logon);
            // No header for this comanda gives the default result, NaoLocalizada, and nothing is
            // written.
            if (!cab)
                return {};
            // One form per comanda: the closing books the whole advance under it.
            const QString existente = cab->formaAntecipado.trimmed();
            // Only blocks when an advance is already stored under a non-empty form. With 10.00
            // stored under "01 DINHEIRO", a new "02 CARTAO" returns OutraForma with 10.00 and "01
            // DINHEIRO". With nothing stored, any registered form is taken.
            if (!cab->antecipado.IsZero() && !existente.isEmpty() && existente != f.trimmed())
                return {Antecipacao::OutraForma, cab->antecipado, existente};
            // Departure: a form whose code names no payment form is refused (its advance would reach no total).
            if (!FormaCadastrada(f, logon))
                return {Antecipacao::Recusada, cab->antecipado, {}, kFormaNaoCadastrada};
            // Departure: an advance of nothing, or past what the comanda owes, is refused.
            // Read in this transaction: an item deleted or an advance taken meanwhile counts.
            if (QString r = RecusaAntecipado(valor, SaldoParaAntecipado(LeComandaFechamento(mesa, logon)));
                !r.isEmpty())
                return {Antecipacao::Recusada, cab->antecipado, {}, r};
            // The update adds to the column rather than writing a computed sum, so a concurrent
            // committed advance is kept. Coalesce makes a null VALOR start from 0.
            logon.Executa(QStringLiteral("update cabmesa set valor = coalesce(valor, 0) + ?, pagamentoanti = ? where id = ?"),
                          {QVariant::fromValue(valor), f, cab->id});
            // Read back inside the same transaction: 10.00 stored plus 5.00 gives 15.00. The
            // dialog shows that total as the amount already paid.
            const Decimal total = Decimal::FromVariant(
                logon.Valor(QStringLiteral("select valor from cabmesa where id = ?"), {cab->id}));
            t.Commit();
            return {Antecipacao::Gravada, total, {}};
        } catch (const SqlError& e) {
            // Another terminal's advance came first: add to what it stored.
            if (!e.IsConflict() || tentativa >= 4)
                throw;
        }
    }
}

// The amount printed is the one just added, not the comanda's new total.
QStringList ReciboAntecipado(const QString& mesa, const QString& forma, Decimal valor, const QDate& hoje)
{
    // The address only as the company options say (it was printed whatever they said).
    return QStringList{QStringLiteral("RECIBO PAGTO PACIAL")}
           + LinhasEmpresa(EmpresaAtual(), OpcoesSCC5, false, QStringLiteral("  -  "))
           + QStringList{QString(41, u'='),
            QString(),
            QStringLiteral("Mesa       ") + mesa,
            QString(),
            QStringLiteral("Data       ") + PtBr::FormatDate(hoje),
            QString(),
            QStringLiteral("Pagamento  ") + forma,
            QString(),
            QStringLiteral("Valor      ") + PtBr::FormatFloat(u"0.00", valor),
            QString(),
            QString(),
            QStringLiteral("Caixa __________________________"),
            QString(),
            QString(),
            QString(),
            QString()};
}

QString TextoOutraForma(const QString& formaExistente)
{
    return QStringLiteral("  Esta comanda ja tem pagamento antecipado em ") + formaExistente
           + QStringLiteral(".\n  Use a mesma forma de pagamento.  ");
}

bool ComandoPagaAntes(const QString& mesa, QWidget* parent)
{
    // The release object stays in scope until the function returns, so it spans the whole dialog
    // run.
    std::optional<Liberacao> liberacao;
    if (TemAcesso(OpcoesSCC4, 16) != QLatin1String("S")) {
        MasterLiberado = QStringLiteral("N");
        // The supervisor's bit 32 is asked for. A refusal returns false with no message.
        liberacao.emplace(Liberacao::Pede(Regra::BitSupervisor, 32, parent));
        if (!*liberacao)
            return false;
    }
    TFormPagaantes f(parent);
    f.Edit1->setText(mesa);
    // Gravado is only read after the modal run ends. It stays false unless a confirmation stored
    // an advance.
    Modal::Run(f);
    return f.Gravado;
}

TFormPagaantes::TFormPagaantes(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Pagamento Parcial :. "));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Maiusculas(Edit1);
    Label4 = new QLabel(QStringLiteral("0,00"), this);
    Edit2 = new QLineEdit(QStringLiteral("0"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    form->addRow(QStringLiteral("Mesa/Comanda"), Edit1);
    form->addRow(QStringLiteral("Valor ja pago"), Label4);
    form->addRow(QStringLiteral("Valor"), Edit2);
    form->addRow(QStringLiteral("Forma de pagamento"), ComboBox1);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);

    try {
        // A database error shows its text and leaves the list empty. A form can still be typed,
        // because the list is editable.
        ComboBox1->addItems(FormasPagamento(*Logon));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);

    // Enter in the comanda goes on to the amount, never to the confirmation.
    EnterMoveFoco(Edit1, Edit2);
    // Enter in the amount goes to the Confirmar button.
    EnterMoveFoco(Edit2, BitBtn1);
    Cadastro::CampoNumero(Edit2, QStringLiteral("Valor"), Cadastro::TipoNumero::Dinheiro);
    // Leaving the comanda field rereads its header, which refreshes the paid label and resets the
    // amount.
    AoSair(Edit1, this, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormPagaantes::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormPagaantes::BitBtn2Click);
}

void TFormPagaantes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // showEvent fires on every show. The flag limits the header read to the first one, after
    // ComandoPagaAntes has filled in the comanda.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

// Puts the typed comanda in upper case through MesaDigitada, with empty becoming "0", and sets the
// amount back to "0". A database error is shown and treated as not found. The label falls back to
// "0,00", and the return value tells whether a header exists.
bool TFormPagaantes::LeComanda()
{
    const QString mesa = MesaDigitada(Edit1->text().toUpper());
    Edit1->setText(mesa.isEmpty() ? QStringLiteral("0") : mesa);
    Edit2->setText(QStringLiteral("0"));
    std::optional<CabecalhoComanda> cab;
    try {
        cab = LeCabecalho(Edit1->text(), *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Label4->setText(cab ? PtBr::FormatFloat(u"0.00", cab->antecipado) : QStringLiteral("0,00"));
    return cab.has_value();
}

void TFormPagaantes::FormShow() { LeComanda(); }

void TFormPagaantes::Edit1Exit()
{
    // A comanda that is not found keeps the focus, so the user must correct it before moving on.
    if (!LeComanda()) {
        Dialogs::Notice(QStringLiteral("   Comanda não Localizada ...     |"));
        Edit1->setFocus();
    }
}

void TFormPagaantes::BitBtn1Click()
{
    // Same normalization as LeComanda, without rereading the header. The stored total comes back
    // from GravaAntecipado instead.
    const QString mesa = [this] {
        const QString m = MesaDigitada(Edit1->text().toUpper());
        return m.isEmpty() ? QStringLiteral("0") : m;
    }();
    Edit1->setText(mesa);
    // The amount read by the one field rule: text that is no number is refused by name.
    const auto valor = Cadastro::LeCampo(Edit2, std::nullopt);
    if (!valor)
        return;
    // The list is editable, so typed text arrives here too. FormaCadastrada decides by its first
    // two characters.
    const QString forma = ComboBox1->currentText().left(20);
    ResultadoAntecipado r;
    try {
        if (valor)
            r = GravaAntecipado(mesa, *valor, forma, *Logon);
    } catch (const SqlError&) {
        // A database error, including a fifth conflict, leaves the default NaoLocalizada. That
        // falls through to the generic filling error below.
        r = {};
    }
    if (r.estado == Antecipacao::OutraForma) {
        Dialogs::Notice(TextoOutraForma(r.formaExistente));
        ComboBox1->setFocus();
        return;
    }
    if (r.estado == Antecipacao::Recusada) {
        Dialogs::Notice(r.mensagem);
        // The refusal is told apart by its text: an unknown form sends the focus to the form list.
        // Any other refusal is about the amount, so the amount is selected for retyping.
        if (r.mensagem == kFormaNaoCadastrada) {
            ComboBox1->setFocus();
        } else {
            Edit2->setFocus();
            Edit2->selectAll();
        }
        return;
    }
    // Reached for NaoLocalizada, either a missing comanda or a database error. The focus goes back
    // to the comanda.
    if (!valor || r.estado != Antecipacao::Gravada) {
        Dialogs::Notice(kErroPreenchimento);
        Edit1->setFocus();
        return;
    }
    // Set before printing, so the caller learns of the stored advance even when the receipt fails.
    Gravado = true;
    Label4->setText(PtBr::FormatFloat(u"0.00", r.total));
    Edit2->setText(PtBr::FormatFloat(u"0.00", *valor));

    ImpTexto imptexto;
    IniciaTexto(imptexto);
    imptexto.Lines = ReciboAntecipado(mesa, forma, *valor, QDate::currentDate());
    OpcoesImpressao opcoes;
    opcoes.comando = true;
    // The advance stands whatever the printer does: never let a reprint attempt book it twice.
    if (DirecionaImpressao(imptexto, Impressora::Pagamento, opcoes) == ResultadoImpressao::Falhou)
        Dialogs::Notice(QStringLiteral("  O pagamento antecipado foi gravado, mas o recibo nao foi impresso.  "));
    // Accepts only after storing. Every refusal above returns with the dialog still open.
    accept();
}

void TFormPagaantes::BitBtn2Click() { reject(); }
