/*
 * Records a cash withdrawal (kind 1) or top-up (kind 2) against the open cash period and prints a
 * receipt for it. The dialog reads the open period once when built, and BitBtn1Click reads and
 * checks the typed value and kind. Sangria::Grava validates and inserts the SANGRIA row inside a
 * transaction. Sangria::Comprovante lays out the receipt text sent to the payment printer. A
 * receipt that fails to print does not undo the saved row.
 */
#include "finance/FormSangria.h"

#include "finance/FechamentoPeriodo.h"
#include "foundation/Cadastro.h"
#include "foundation/CashPeriod.h"
#include "foundation/Config.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Sangria {

QString LeValor(const QString& texto, Decimal* valor)
{
    return ValoresDigitados::LeNumero(QStringLiteral("Valor"), texto, valor, ValoresDigitados::kFloatPositivo);
}

QString Historico(const QString& texto) { return ValoresDigitados::SemControles(texto); }

QString Grava(TLogon& logon, const Lancamento& l)
{
    // The checks run before any transaction is opened, and each returns its refusal text; an empty
    // return means the row was written.
    if (l.dc != 1 && l.dc != 2)
        return kTipoInvalido;
    if (QString r = FechamentoPeriodo::ConfereValor(l.valor); !r.isEmpty())
        return r;
    // VALOR is a FLOAT: above its exact range the cents would come back changed.
    if (QString r = ValoresDigitados::ConfereFaixa(QStringLiteral("Valor"), l.valor, ValoresDigitados::kFloatPositivo);
        !r.isEmpty())
        return r;
    // The period check and the insert run inside this one transaction, committed only after the
    // insert.
    Transacao t(logon);
    if (QString r = FechamentoPeriodo::ConferePeriodo(logon, l.caixa); !r.isEmpty())
        return r;
    // A terminal number that does not read as an integer is stored as 1, and DC goes in as text,
    // "1" or "2". The history is stripped of control characters and cut to 25 characters.
    logon.Executa(QStringLiteral("insert into SANGRIA (ID, CAIXA, TERMINAL, VALOR, DC, HISTORICO) "
                                 "values (GEN_ID(SANGRIA, 1), ?, ?, ?, ?, ?)"),
                  {l.caixa, Inteiro(l.terminal).value_or(1), l.valor.ToDouble(), QString::number(l.dc),
                   ValoresDigitados::Corta(Historico(l.historico), 25)});
    t.Commit();
    return {};
}

// Any kind other than 1 is titled as a top-up; Grava has already refused kinds other than 1 and 2.
// Eight empty lines close the text.
QStringList Comprovante(const Lancamento& l, const QDateTime& agora)
{
    // The 33-character rule of "=" frames the terminal, value and history block.
    const QString regra(33, u'=');
    // The address only as the company options say (it was printed whatever they said).
    QStringList r{QStringLiteral("MOVIMENTO DO CAIXA"),
                  l.dc == 1 ? QStringLiteral("REGISTRO DE SANGRIA") : QStringLiteral("REGISTRO DE REFORCO")};
    // Company lines are laid out for 36 characters, and the history is stripped of control
    // characters as in the stored row.
    r << LinhasEmpresaComprovante(36)
      << PtBr::FormatDate(agora.date()) + QStringLiteral(" - ") + agora.time().toString(QStringLiteral("HH:mm:ss"))
      << QStringLiteral("Terminal :") + l.terminal << regra
      << QStringLiteral(" Valor .:") + PtBr::FormatFloat(u"0.00", l.valor) << QString()
      << QStringLiteral(" Historico.:") + Historico(l.historico) << QString() << regra
      << QStringLiteral("Op.: ") + NomeOperador;
    for (int i = 0; i < 8; ++i)
        r << QString();
    return r;
}

}  // namespace Sangria

TFormSangria::TFormSangria(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sangria e Reforço"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Label5 = new QLabel(this);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit2 = new QLineEdit(QStringLiteral("1"), this);
    Edit3 = new QLineEdit(this);
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        Cadastro::Maiusculas(e);
    form->addRow(QStringLiteral("Caixa Numero"), Label5);
    form->addRow(QStringLiteral("Valor"), Edit1);
    form->addRow(QStringLiteral("1-Sangria / 2-Reforço"), Edit2);
    form->addRow(QStringLiteral("Historico"), Edit3);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));

    Cadastro::EnterCadeia({Edit1, Edit2, Edit3, BitBtn1});
    // The value field is typed as money and bound to the positive FLOAT range that Grava checks
    // again.
    Cadastro::CampoNumero(Edit1, QStringLiteral("Valor"), Cadastro::TipoNumero::Dinheiro, ValoresDigitados::kFloatPositivo);
    // The kind comes preset as a withdrawal: a "2" typed over it replaces it.
    Cadastro::SelecionaAoEntrar(Edit2);
    Cadastro::AoSair(Edit2, [this] { Edit2Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSangria::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [] { Logon->FechaTabelas(); });

    // Read once here. BitBtn1Click uses this period, and Grava checks it again with ConferePeriodo
    // before inserting.
    try {
        Caixa = CashPeriod::Aberto(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Label5->setText(QString::number(Caixa));
}

void TFormSangria::Edit2Exit()
{
    const QString t = Edit2->text().trimmed();
    // Anything other than exactly 1 or 2 after trimming falls back to 1: "3" becomes "1" and " 2 "
    // becomes "2".
    Edit2->setText(t == QLatin1String("1") || t == QLatin1String("2") ? t : QStringLiteral("1"));
}

void TFormSangria::BitBtn1Click()
{
    // Nothing happens when the value field does not read.
    const std::optional<Decimal> lido = Cadastro::LeCampo(Edit1, std::nullopt);
    if (!lido)
        return;
    const Decimal valor = *lido;
    // The kind field may not have been left before the click.
    Edit2Exit();
    // The kind is read after Edit2Exit, so it is always 1 or 2 here.
    const Sangria::Lancamento l{Caixa, NumTerminal, valor, Edit2->text().toInt(), Edit3->text()};
    try {
        if (const QString recusa = Sangria::Grava(*Logon, l); !recusa.isEmpty()) {
            Dialogs::Notice(recusa);
            return;
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    IniciaTexto(imptexto);
    imptexto.Lines = Sangria::Comprovante(l, Relogio::Agora());
    OpcoesImpressao opcoes;
    opcoes.comando = true;
    opcoes.abertura = CodImpNormal;
    // The row stands whatever the printer does: say so, or the cashier books it again.
    if (DirecionaImpressao(imptexto, Impressora::Pagamento, opcoes) == ResultadoImpressao::Falhou)
        Dialogs::Notice(l.dc == 2 ? QStringLiteral("  O reforço foi gravado, mas o comprovante nao foi impresso.  ")
                                  : QStringLiteral("  A sangria foi gravada, mas o comprovante nao foi impresso.  "));
    // Closes on success whether or not the receipt printed; a refusal or database error keeps the
    // dialog open.
    accept();
}
