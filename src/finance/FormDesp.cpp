/*
 * Keeps the drawer expenses of the open cash period: the Despesas functions check and write,
 * delete or list DESPLOJA rows and read the cost centres, and the dialog drives them. The window
 * reads the open period once at construction into Caixa, and every later write, delete and listing
 * uses that value. Alterar, or moving to a grid row, copies a row into the fields and puts its ID
 * in the hidden Edit3; Confirmar then corrects that row, or inserts a new one when Edit3 is empty.
 * Retornar purges the zero-value rows of every period before closing.
 */
#include "finance/FormDesp.h"

#include "finance/FechamentoPeriodo.h"
#include "finance/FormRecQui.h"
#include "foundation/Cadastro.h"
#include "foundation/CashPeriod.h"
#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/MenuPrincipal.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace Despesas {

namespace {
// Same limit as Edit1's setMaxLength in the dialog.
constexpr int kHistorico = 40;  // DESPLOJA.HISTORICO
}

QString Grava(TLogon& logon, Despesa& d)
{
    // Expense histories are printed on the cash reports: no typed control code reaches the printer.
    d.historico = ValoresDigitados::SemControles(d.historico);
    // Checked after stripping, so removed control characters do not count toward the 40.
    if (d.historico.size() > kHistorico)
        return kHistoricoLongo;
    // The amount is checked before the transaction opens, so a refused amount never reaches the
    // database.
    if (QString r = FechamentoPeriodo::ConfereValor(d.valor); !r.isEmpty())
        return r;
    // No centre is stored as a typed null integer, not as 0.
    const QVariant ccusto = d.ccusto ? QVariant(*d.ccusto) : QVariant(QMetaType::fromType<int>());
    Transacao t(logon);
    // The period is checked inside the transaction that writes, so it is confirmed open at the
    // moment of writing; a refusal returns before Commit, leaving the transaction uncommitted.
    if (QString r = FechamentoPeriodo::ConferePeriodo(logon, d.caixa); !r.isEmpty())
        return r;
    // The update matches both ID and CAIXA, so a row of another period, or one already deleted,
    // changes nothing; any count other than one is answered as deleted by another terminal.
    if (d.id) {
        // Only a row of this period; the date, period and terminal stay as they were.
        if (logon.Executa(QStringLiteral("update DESPLOJA set HISTORICO = ?, VALOR = ?, CCUSTO = ? "
                                         "where ID = ? and CAIXA = ?"),
                          {d.historico, SqlDecimal(d.valor), ccusto, *d.id, d.caixa}) != 1)
            return Cadastro::kExcluidoOutroTerminal;
    } else {
        // d is taken by reference, so the caller's Despesa also gets the new ID.
        d.id = logon.GeraId(QStringLiteral("DESPESAS"));
        // A terminal text that Inteiro cannot read is stored as terminal 1.
        logon.Executa(QStringLiteral("insert into DESPLOJA (ID, DATA, CAIXA, TERMINAL, HISTORICO, VALOR, CCUSTO) "
                                     "values (?, ?, ?, ?, ?, ?, ?)"),
                      {*d.id, d.data, d.caixa, Inteiro(d.terminal).value_or(1), d.historico, SqlDecimal(d.valor),
                       ccusto});
    }
    t.Commit();
    return {};
}

QString Exclui(TLogon& logon, int caixa, qint64 id)
{
    Transacao t(logon);
    if (QString r = FechamentoPeriodo::ConferePeriodo(logon, caixa); !r.isEmpty())
        return r;
    // Deleting an ID that is gone or belongs to another period affects no row and still commits
    // and answers success.
    logon.Executa(QStringLiteral("delete from DESPLOJA where ID = ? and CAIXA = ?"), {id, caixa});
    t.Commit();
    return {};
}

// No period check and no CAIXA filter: zero rows of closed periods are removed too.
int ExcluiZeradas(TLogon& logon) { return logon.Executa(QStringLiteral("delete from DESPLOJA where VALOR = 0")); }

QStringList CentrosCusto(TLogon& logon)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                    QStringLiteral("select CODIGO, NOME from CENTROCUSTO order by CODIGO"),
                                    QStringLiteral("open"));
    QStringList r;
    while (q.next())
        r << PtBr::FormatFloat(u"000", double(q.value(0).toInt())) + QStringLiteral("  ") + q.value(1).toString();
    q.finish();
    return r;
}

// Reads only the first three characters, matching the three-digit padding of CentrosCusto.
std::optional<int> CodigoCentro(const QString& texto) { return Inteiro(texto.left(3)); }

}  // namespace Despesas

TFormDesp::TFormDesp(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Despesas Diarias"));
    resize(640, 480);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Despesas Diarias"), this));
    ListView1 = new Cadastro::Grade({QStringLiteral("ID"), QStringLiteral("DATA"), QStringLiteral("HISTORICO"),
                                     QStringLiteral("VALOR")},
                                    this);
    ListView1->setColumnWidth(2, 200);
    ListView1->Dinheiro(QStringLiteral("VALOR"));
    lay->addWidget(ListView1);

    auto* campos = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(40);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    // Hidden holder of the ID under correction; empty means Confirmar inserts.
    Edit3->hide();
    MaskEdit1 = new QLineEdit(this);
    Cadastro::CampoMascara(MaskEdit1, QStringLiteral("99/99/99;_"));
    // Only the voucher uses this date; saved rows take Relogio::Hoje at the moment of confirming.
    MaskEdit1->setText(PtBr::FormatDate(Relogio::Hoje()));
    ComboBox1 = new QComboBox(this);
    campos->addWidget(new QLabel(QStringLiteral("Historico"), this), 0, 0);
    campos->addWidget(Edit1, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Valor"), this), 1, 0);
    campos->addWidget(Edit2, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Hoje é"), this), 2, 0);
    campos->addWidget(MaskEdit1, 2, 1);
    campos->addWidget(new QLabel(QStringLiteral("Centro Custo"), this), 3, 0);
    campos->addWidget(ComboBox1, 3, 1);
    lay->addLayout(campos);

    SpeedButton1 = Cadastro::BotaoRapido(QStringLiteral("&Novo"), this);
    SpeedButton2 = Cadastro::BotaoRapido(QStringLiteral("&Alterar"), this);
    SpeedButton3 = Cadastro::BotaoRapido(QStringLiteral("&Excluir"), this);
    SpeedButton4 = Cadastro::BotaoRapido(QStringLiteral("&Imprimir"), this);
    SpeedButton5 = Cadastro::BotaoRapido(QStringLiteral("&Retornar"), this);
    SpeedButton6 = Cadastro::BotaoRapido(QStringLiteral("&Confirmar"), this);
    lay->addLayout(
        Cadastro::Botoes({SpeedButton1, SpeedButton2, SpeedButton6, SpeedButton3, SpeedButton4, SpeedButton5}));

    // Enter goes on from the text to the amount, as Tab does: "GAS" Enter "1.500" is two fields.
    Cadastro::EnterCadeia({Edit1, Edit2, SpeedButton6});
    Cadastro::CampoNumero(Edit2, QStringLiteral("Valor"), Cadastro::TipoNumero::Dinheiro, ValoresDigitados::kDinheiroComSinal);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormDesp::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormDesp::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormDesp::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormDesp::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TFormDesp::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TFormDesp::SpeedButton6Click);
    // Both moving to a row and choosing it load that row into the fields for correction.
    connect(ListView1, &Cadastro::Grade::Mudou, this, &TFormDesp::SpeedButton2Click);
    connect(ListView1, &Cadastro::Grade::Escolheu, this, &TFormDesp::SpeedButton2Click);
    // However the dialog ends, the open tables are closed.
    connect(this, &QDialog::finished, this, [] { Logon->FechaTabelas(); });

    try {
        ComboBox1->addItems(Despesas::CentrosCusto(*Logon));
        // On an SqlError Caixa stays 0, which Abre treats as no open period and Confirmar refuses.
        Caixa = CashPeriod::Aberto(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    Atualiza();
}

void TFormDesp::Abre(QWidget* parent)
{
    TFormDesp f(parent);
    // The window, with its queries, is built before Caixa is checked; with no open period it is
    // discarded without being shown.
    if (f.Caixa == 0) {
        Dialogs::Notice(MenuPrincipal::CaixaFechado());
        return;
    }
    Modal::Run(f);
}

void TFormDesp::Atualiza()
{
    ListView1->Abre(QStringLiteral("Despesas"),
                    QStringLiteral("select ID, DATA, HISTORICO, VALOR from DESPLOJA where CAIXA = ? order by ID"),
                    {Caixa});
}

void TFormDesp::SpeedButton1Click()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void TFormDesp::SpeedButton2Click()
{
    if (ListView1->Linhas() == 0 || ListView1->currentRow() < 0)
        return;
    Edit1->setText(ListView1->Valor(QStringLiteral("HISTORICO")).toString());
    Edit2->setText(PtBr::FormatFloat(u"0.00", Decimal::FromVariant(ListView1->Valor(QStringLiteral("VALOR")))));
    // Setting Edit3 turns the next Confirmar into a correction of this row.
    Edit3->setText(ListView1->Valor(QStringLiteral("ID")).toString());
}

void TFormDesp::SpeedButton6Click()
{
    // An empty value is 0 and refused as such; a typed non-number is refused
    // naming the field rather than read as 0.
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QStringLiteral("0"));
    // A non-number answers none and the save stops with nothing written.
    const std::optional<Decimal> lido = Cadastro::LeCampo(Edit2);
    if (!lido)
        return;
    const Decimal valor = *lido;
    // An empty history is saved as "*".
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("*"));
    if (Caixa == 0) {
        Dialogs::Notice(Despesas::kCaixaFechado);
        Atualiza();
        return;
    }
    Despesas::Despesa d;
    // An Edit3 text that is no code leaves id empty, so the entry is inserted as a new row.
    if (const auto id = Cadastro::CodigoDe(Edit3->text()))
        d.id = *id;
    d.caixa = Caixa;
    d.terminal = NumTerminal;
    d.data = Relogio::Hoje();
    d.historico = Edit1->text();
    d.valor = valor;
    d.ccusto = Despesas::CodigoCentro(ComboBox1->currentText());
    // Taken before Grava, since Grava fills d.id for a new row.
    const bool correcao = d.id.has_value();
    Cadastro::Tenta([&] { return Despesas::Grava(*Logon, d); });
    // A correction keeps its ID, so a further Confirmar corrects the same row again.
    if (!correcao)
        Edit3->clear();
    Atualiza();
}

void TFormDesp::SpeedButton3Click()
{
    // Zero when the grid is empty or the current ID is unreadable, and then nothing is deleted.
    const qint64 id = ListView1->Linhas() == 0 ? 0 : Cadastro::CodigoDe(ListView1->Valor(QStringLiteral("ID")).toString()).value_or(0);
    if (id == 0)
        return;
    // Deletes within the period the window opened on, not a period read from the row.
    Cadastro::Tenta([&] { return Despesas::Exclui(*Logon, Caixa, id); });
    Atualiza();
}

void TFormDesp::SpeedButton4Click()
{
    // A voucher for an amount that is no number is refused naming the field, not printed as 0,00.
    const std::optional<Decimal> valor = Cadastro::LeCampo(Edit2);
    if (!valor)
        return;
    ComprovanteDespesa c;
    c.caixa = QString::number(Caixa);
    c.data = MaskEdit1->text();
    c.historico = Edit1->text();
    // The voucher prints the typed fields, not a saved row, with the amount as "0.00"
    // right-aligned in 12 characters.
    c.valor = AlinhaDireita(QStringLiteral("0.00"), 12, *valor);
    MostraComprovanteDespesa(c, this);
}

void TFormDesp::SpeedButton5Click()
{
    // Zero-value rows are purged first, and the dialog is accepted whatever Tenta reports.
    Cadastro::Tenta([] {
        Despesas::ExcluiZeradas(*Logon);
        return QString();
    });
    accept();
}
