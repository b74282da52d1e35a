// Every registered window, walked the way a clerk types: each typed number field
// refuses a word and every figure past its range naming its caption and writes
// nothing, no field showing an amount or beside a figure's caption escapes the rule, and every masked date takes a date typed at once, however it
// was entered.
#include "foundation/Cadastro.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PrintDevices.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "LoginSupport.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QValidator>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

// Row counts of every user table, in one statement: a refused field leaves them as they were.
QString SqlRetrato()
{
    QStringList contagens;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                     QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                                    "where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null "
                                                    "order by RDB$RELATION_NAME"),
                                     {}, QStringLiteral("open"));
    while (q.next())
        contagens << QStringLiteral("'%1=' || (select count(*) from \"%1\")").arg(q.value(0).toString());
    return QStringLiteral("select %1 from RDB$DATABASE").arg(contagens.join(QStringLiteral(" || ' ' || ")));
}

QString Retrato(const QString& sql) { return Logon->Valor(sql).toString(); }

// Lets a window be shown again without its show and hide steps running again.
class SemCiclo : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Show || e->type() == QEvent::Hide; }
};

// The window shown and active, so that the focus moves in it as on screen: the
// modal stand-in shows it off screen, where it never takes the focus.
bool Ativa(QDialog& d)
{
    if (d.testAttribute(Qt::WA_DontShowOnScreen)) {
        SemCiclo passos;
        d.installEventFilter(&passos);
        d.hide();
        d.setAttribute(Qt::WA_DontShowOnScreen, false);
        d.show();
        d.removeEventFilter(&passos);
    }
    return AtivaJanela(d, 1000);
}

// A button's caption as read: no mnemonic, first line.
QString Legenda(const QAbstractButton* b) { return b->text().remove(u'&').section(u'\n', 0, 0).trimmed(); }

// The window's "Novo" ("&Novo", "Novo Pedido", ...), pressed as a clerk starts a
// record; false when it has none in reach.
bool NovoSeHouver(QDialog& d)
{
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && Legenda(b).startsWith(QLatin1String("Novo"))) {
            b->click();
            return true;
        }
    return false;
}

// The label beside an edit in its layout (a grid's cell to the left, a form's
// label, a row's previous label): how the report names an unmarked field.
QString RotuloAoLado(QLineEdit* e)
{
    QWidget* p = e->parentWidget();
    if (!p)
        return {};
    const std::function<QString(QLayout*)> procura = [&](QLayout* l) -> QString {
        if (!l)
            return {};
        if (auto* f = qobject_cast<QFormLayout*>(l); f && f->indexOf(e) >= 0) {
            if (auto* r = qobject_cast<QLabel*>(f->labelForField(e)))
                return r->text();
        }
        if (auto* g = qobject_cast<QGridLayout*>(l); g && g->indexOf(e) >= 0) {
            int linha, coluna, a, b;
            g->getItemPosition(g->indexOf(e), &linha, &coluna, &a, &b);
            for (int c = coluna - 1; c >= 0; --c)
                if (QLayoutItem* it = g->itemAtPosition(linha, c); it && qobject_cast<QLabel*>(it->widget()))
                    return static_cast<QLabel*>(it->widget())->text();
        }
        if (const int i = l->indexOf(e); i >= 0 && !qobject_cast<QGridLayout*>(l)) {
            for (int j = i - 1; j >= 0; --j)
                if (auto* r = qobject_cast<QLabel*>(l->itemAt(j)->widget()))
                    return r->text();
        }
        for (int i = 0; i < l->count(); ++i)
            if (QString r = procura(l->itemAt(i)->layout()); !r.isEmpty())
                return r;
        return {};
    };
    return procura(p->layout());
}

QString Nome(QLineEdit* e)
{
    QString s;
    if (Cadastro::CampoMarcado(e))
        s = QStringLiteral("\"%1\"").arg(Cadastro::LegendaCampo(e));
    else if (const QString r = RotuloAoLado(e).trimmed(); !r.isEmpty())
        s = QStringLiteral("beside \"%1\"").arg(r);
    if (!e->objectName().isEmpty())
        s += QStringLiteral(" (%1)").arg(e->objectName());
    return s.isEmpty() ? QStringLiteral("an unnamed QLineEdit") : s;
}

// A field a person types into (not the edit inside a list box or a spin box).
bool Digitavel(QLineEdit* e)
{
    QWidget* p = e->parentWidget();
    return !qobject_cast<QComboBox*>(p) && !qobject_cast<QAbstractSpinBox*>(p);
}

// Shows the panels that hold the field and enables what disables it, as the
// window's own steps would before the field is typed into.
void Alcanca(QDialog& d, QLineEdit* e)
{
    bool mostrou = false;
    for (QWidget* w = e; w && w != &d; w = w->parentWidget()) {
        if (w->isHidden()) {
            w->show();
            mostrou = true;
        }
        if (!w->isEnabled())
            w->setEnabled(true);
    }
    // A panel just shown is laid out before it is clicked, as the screen would.
    if (mostrou)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Takes the focus into the field; the field left runs its exit step, which may
// send the focus elsewhere (a code lookup), so it is tried again.
bool Foca(QDialog& d, QLineEdit* e, Qt::FocusReason razao)
{
    for (int i = 0; i < 3 && QApplication::focusWidget() != e; ++i) {
        if (!d.isVisible() && !Ativa(d))
            return false;
        // Again each time: a window's timer may have hidden the panel meanwhile.
        Alcanca(d, e);
        e->setFocus(razao);
    }
    return QApplication::focusWidget() == e;
}

// Which widget holds the focus, for the report.
QString Dono()
{
    QWidget* f = QApplication::focusWidget();
    if (!f)
        return QStringLiteral("nothing");
    const auto* b = qobject_cast<QAbstractButton*>(f);
    return QStringLiteral("%1 %2").arg(QLatin1String(f->metaObject()->className()), b ? QStringLiteral("\"%1\"").arg(Legenda(b)) : f->objectName());
}

// What a walk over the windows found: the windows opened, the fields checked and
// what is off the rule, one line a field.
struct Caminhada {
    int abertas = 0;
    int conferidos = 0;
    QSet<QString> comCampos;  // the windows whose fields were checked
    QStringList falhas;

    // The windows among `janelas` whose fields were not checked, as one line.
    QString Faltam(std::initializer_list<const char*> janelas) const
    {
        QStringList fora;
        for (const char* janela : janelas)
            if (!comCampos.contains(QLatin1String(janela)))
                fora << QLatin1String(janela);
        return fora.join(u' ');
    }

    QString Relato(const char* oque) const
    {
        for (const QString& f : falhas)
            qWarning("%s", qPrintable(f));
        return QStringLiteral("%1 %2:\n").arg(falhas.size()).arg(QLatin1String(oque)) + falhas.join(u'\n');
    }
};

// Runs `passo` on every registered window once it is shown and active (the first
// window without a parent that its opener runs; the windows that one opens are
// cancelled), with every right, as a master finds them, and nothing printed.
Caminhada Caminha(const std::function<void(const QString& classe, QDialog& d, Caminhada& c)>& passo)
{
    PrintCapture cap;
    const auto volta = qScopeGuard(
        [antes = std::tuple(OperadorMaster, AcessoOperador, AcessoLiberado, NomeOperador, OpcoesSCC4)] {
            std::tie(OperadorMaster, AcessoOperador, AcessoLiberado, NomeOperador, OpcoesSCC4) = antes;
        });
    OperadorMaster = QStringLiteral("S");
    AcessoOperador = AcessoLiberado = 16383;  // every right bit
    // The single operations without the supervisor's question, as the options allow.
    OpcoesSCC4 = 16383 & ~(32 | 64 | 512);
    NomeOperador = QStringLiteral("TESTE");
    QElapsedTimer relogio;
    relogio.start();
    Caminhada c;
    for (const QString& classe : Janelas::Registradas()) {
        Dialogs::Script s;
        bool vista = false;
        Modal::Override o([&](QDialog& d) {
            // The supervisor's question before a comanda window is answered by a master.
            if (auto* f = qobject_cast<TFormAcessos*>(&d); f && !vista)
                return RespondeSupervisor(*f, QStringLiteral("GERENTE"), QStringLiteral("gerente1"));
            // A window opened over another one (a search a register opens as it shows) is cancelled.
            if (d.parentWidget() || std::exchange(vista, true))
                return int(QDialog::Rejected);
            ++c.abertas;
            const bool ativa = Ativa(d);
            if (ativa)
                passo(classe, d, c);
            return int(QDialog::Rejected);
        });
        // The comanda windows open on a seeded comanda (its table, an item's value and
        // name): the closing dialog on the pre-billed one, the rest on the open one;
        // the other windows ignore the texts.
        const QString mesa = classe == QLatin1String("TFORMFECCOM") ? QStringLiteral("000005") : QStringLiteral("000006");
        Janelas::AbreCom(classe, nullptr, {mesa, QStringLiteral("20"), QStringLiteral("PICANHA")});
    }
    qInfo("%d windows, %d fields checked, %lld ms", c.abertas, c.conferidos, relogio.elapsed());
    return c;
}

const QRegularExpression kDinheiro(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$|^\d+,\d{2}$)"));

// Unmarked fields a person can type into that show an amount.
void DinheiroSemRegra(const QString& classe, QDialog& d, QSet<QLineEdit*>& vistos, QStringList& falhas)
{
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
        if (vistos.contains(e) || !Digitavel(e) || Cadastro::CampoMarcado(e) || !e->isVisible() || !e->isEnabled()
            || e->isReadOnly() || !kDinheiro.match(e->text().trimmed()).hasMatch())
            continue;
        vistos << e;
        falhas << QStringLiteral("%1: money field %2 showing \"%3\" is not marked").arg(classe, Nome(e), e->text());
    }
}

// Captions of a figure: an unmarked field beside one escapes the rule even while
// it is empty and shows no amount.
const QRegularExpression kLegendaNumero(
    QStringLiteral(R"((?i)\b(valor|vlr|custo|venda|pre[cç]o|quant|qtd|desconto|juros|comiss|couver|troco|recebido|despesas|al[ií]q)|%)"));

// A name's caption ("Nome do Centro de Custo") speaks of a figure only in passing.
const QRegularExpression kLegendaNome(QStringLiteral(R"((?i)^\s*nome\b)"));

// Whether the field can hold a figure at all: not one whose validator refuses a
// digit (an S/N answer beside "Confirma Couver"), nor one that shows words (the
// couvert's printed caption beside its amount).
bool TomaFigura(QLineEdit* e)
{
    if (const QValidator* v = e->validator()) {
        QString digito = QStringLiteral("1");
        int pos = 1;
        if (v->validate(digito, pos) == QValidator::Invalid)
            return false;
    }
    const QString texto = e->text().trimmed();
    return texto.isEmpty() || Decimal::Parse(texto).has_value();
}

// Unmarked fields a person can type into beside the caption of a figure.
void NumeroSemRegra(const QString& classe, QDialog& d, QSet<QLineEdit*>& vistos, QStringList& falhas)
{
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
        if (vistos.contains(e) || !Digitavel(e) || Cadastro::CampoMarcado(e) || !e->isVisible() || !e->isEnabled()
            || e->isReadOnly() || !e->inputMask().isEmpty() || !TomaFigura(e))
            continue;
        const QString rotulo = RotuloAoLado(e);
        if (!kLegendaNumero.match(rotulo).hasMatch() || kLegendaNome.match(rotulo).hasMatch())
            continue;
        vistos << e;
        falhas << QStringLiteral("%1: field %2 beside a figure's caption is not marked").arg(classe, Nome(e));
    }
}

// Figures just past a marked field's range: above its maximum, a decimal more
// than it keeps, 0 where 0 is no figure. Empty for a field without a maximum.
QStringList ForaDaFaixa(const ValoresDigitados::Faixa& f)
{
    if (!f.maximo)
        return {};
    int64_t passo = 1;
    for (int i = f.casas; i < 3; ++i)
        passo *= 10;
    QStringList r{(*f.maximo + Decimal::FromMilli(passo)).Format(f.casas)};
    if (f.casas < 3)
        r << QStringLiteral("1,") + QString(f.casas, u'0') + u'1';
    if (!f.zero)
        r << QStringLiteral("0");
    return r;
}

bool Refusou(const Dialogs::Script& s, const QString& legenda)
{
    for (const QString& t : s.Notices())
        if (t.contains(legenda))
            return true;
    return false;
}


// ---------------------------------------------------------------- presets and clicks

// A value the window puts in a field for the person to keep or replace: a code, an
// amount, a date, a letter (not a name or a message).
const QRegularExpression kPreset(QStringLiteral(R"(^[\d.,/:\s-]*\d[\d.,/:\s-]*$|^[SN]$)"));

// Where the fields a walk clicks into are: visible, enabled, typed into.
QList<QLineEdit*> Clicaveis(QDialog& d)
{
    QList<QLineEdit*> r;
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        if (Digitavel(e) && e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->echoMode() == QLineEdit::Normal
            && e->focusPolicy() & Qt::ClickFocus)
            r << e;
    return r;
}

// A click at the field's right end, where a click past its text lands.
void ClicaNoFim(QLineEdit* e) { QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(e->width() - 3, e->height() / 2)); }

// What a clerk types over a preset, and what the field then shows.
std::pair<QString, QString> DigitoPara(QLineEdit* e)
{
    if (!e->inputMask().isEmpty())
        return {QStringLiteral("141226"), e->inputMask().startsWith(QLatin1String("99/99/")) ? QStringLiteral("14/12/26")
                                                                                               : QString()};
    if (e->text() == QLatin1String("S"))
        return {QStringLiteral("N"), QStringLiteral("N")};
    if (e->text() == QLatin1String("N"))
        return {QStringLiteral("S"), QStringLiteral("S")};
    // Another figure than the preset, so that what is typed tells from what was there.
    const QString d = e->text() == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7");
    return {d, d};
}



// The seeded records the windows open on: a pre-billed comanda with an item in an
// open cash period (the closing dialog's "Cod Pagamento" comes preset), and a kit.
void SemeiaComandaFechada()
{
    for (const char* sql :
         {"update CONTCAIXA set CAIXA = 7", "insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')",
          "insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000005', 7, 1, 0)",
          "insert into MESA (ID, MESA, QUANT, CODIGO, NOMEP, VALOR, VEND, COZINHA) "
          "values (GEN_ID(MESA, 1), '000005', 1, '000001', 'PICANHA', 20, 7, '0')",
          // A kit at 0,00, its price to be typed.
          "insert into PRODUTOS (CODIGO, NOME, VALOR, COMPOSICAO) values ('K02', 'KIT', 0, 'S')"})
        Logon->Executa(QLatin1String(sql));
    InsereUsuario(*Logon, QStringLiteral("GERENTE"), QStringLiteral("gerente1"), QStringLiteral("S"), 16383);
    CaixaAtual = 7;
}

// Caminha over the seeded records, without the service screen: it sends the focus
// to "Mesa / Comanda" while no table is chosen, and its item fields are entered
// from there, not by a click.
Caminhada CaminhaSemeado(const std::function<void(const QString& classe, QDialog& d, Caminhada& c)>& passo)
{
    const auto caixa = qScopeGuard([antes = CaixaAtual] { CaixaAtual = antes; });
    SemeiaComandaFechada();
    return Caminha([&](const QString& classe, QDialog& d, Caminhada& c) {
        if (classe != QLatin1String("TFORMBALCAO"))
            passo(classe, d, c);
    });
}
}  // namespace

class TestCamposDigitados : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Janelas::RegistraTodas(); }

    // "abc" and the figures just past each marked field's range typed into it,
    // then Tab and Enter: each time the refusal names the field, the focus stays,
    // and no table gains or loses a row. Unmarked fields showing an amount or
    // beside a figure's caption are listed too, empty ones included.
    void camposNumero()
    {
        DB_FIXTURE(fx);
        // A record of each kind a window may open on, so that its amounts show.
        for (const char* sql :
             {"insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO, CUBAGEM, VFAMILIA, VGRANDE, VPEQUENA, PESO, MINIMO, "
              "COMPOSICAO, CLASSE) values ('000001', 'ARROZ', 12.5, 8, 11, 20, 15, 9, 5, 2, 'N', 1)",
              "insert into PRODUTOS (CODIGO, NOME, VALOR, COMPOSICAO) values ('K01', 'KIT', 30, 'S')",
              "insert into KITPROD (CODIGO, CODPROD, QUANT) values ('K01', '000001', 1.5)",
              "insert into COMPLEMENTO (CODIGO, NOME, VALOR) values (1, 'OVO', 2.5)",
              "insert into ENTREGA (BAIRRO, TAXA) values ('CENTRO', 5)",
              "insert into DESPESA (CODIGO, NOME, VALOR) values (1, 'GAS', 50)",
              "insert into CLIENTES (CODIGO, NOME, CAPITAL) values (2, 'MARIA', 150)",
              // A pre-billed comanda with an item, in an open cash period, for the
              // closing dialog and the comanda windows.
              "update CONTCAIXA set CAIXA = 7",
              "insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')",
              "insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000005', 7, 1, 0)",
              "insert into MESA (ID, MESA, QUANT, CODIGO, NOMEP, VALOR, VEND, COZINHA) "
              "values (GEN_ID(MESA, 1), '000005', 1, '000001', 'PICANHA', 20, 7, '0')",
              "insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000006', 7, 0, 0)",
              "insert into MESA (ID, MESA, QUANT, CODIGO, NOMEP, VALOR, VEND, COZINHA) "
              "values (GEN_ID(MESA, 1), '000006', 2, '000001', 'PICANHA', 20, 7, '0')"})
            Logon->Executa(QLatin1String(sql));
        InsereUsuario(*Logon, QStringLiteral("GERENTE"), QStringLiteral("gerente1"), QStringLiteral("S"), 16383);
        const auto caixa = qScopeGuard([antes = CaixaAtual] { CaixaAtual = antes; });
        CaixaAtual = 7;
        const QString sql = SqlRetrato();
        const Caminhada r = Caminha([&](const QString& classe, QDialog& d, Caminhada& c) {
            QStringList& falhas = c.falhas;
            QSet<QLineEdit*> vistos;
            DinheiroSemRegra(classe, d, vistos, falhas);
            NumeroSemRegra(classe, d, vistos, falhas);
            NovoSeHouver(d);
            if (!d.isVisible() && !Ativa(d))
                return;
            DinheiroSemRegra(classe, d, vistos, falhas);
            NumeroSemRegra(classe, d, vistos, falhas);
            // The marked fields' texts as found: put back after each field, also where
            // the window copies one field into another as it is typed.
            QList<std::pair<QPointer<QLineEdit>, QString>> achados;
            for (QLineEdit* e : d.findChildren<QLineEdit*>())
                if (Cadastro::CampoMarcado(e))
                    achados.append({e, e->text()});
            for (const QPointer<QLineEdit> e : d.findChildren<QLineEdit*>()) {
                if (!e || !Cadastro::CampoMarcado(e))
                    continue;
                ++c.conferidos;
                c.comCampos << classe;
                const QString nome = classe + QStringLiteral(" ") + Nome(e);
                const QString legenda = Cadastro::LegendaCampo(e);
                if (legenda.trimmed().isEmpty()) {
                    falhas << nome + QStringLiteral(": marked without a caption");
                    continue;
                }
                Alcanca(d, e);
                if (e->isReadOnly())
                    continue;
                if (!Foca(d, e, Qt::TabFocusReason)) {
                    // The window keeps the focus in a field it needs first (the service
                    // screen's table): the rule is still asked what it makes of a word.
                    const QString antes = e->text();
                    e->setText(QStringLiteral("abc"));
                    if (!Cadastro::RecusaCampo(e).contains(legenda))
                        falhas << nome + QStringLiteral(": a word is not refused naming the field (the focus stays in %1)").arg(Dono());
                    e->setText(antes);
                    continue;
                }
                const QString antes = Retrato(sql);
                const std::optional<ValoresDigitados::Faixa> faixa = Cadastro::FaixaCampo(e);
                const QStringList fora = faixa ? ForaDaFaixa(*faixa) : QStringList();
                if (fora.isEmpty())
                    falhas << nome + QStringLiteral(": no bound");
                // A word, then each figure past the field's range.
                for (const QString& texto : QStringList{QStringLiteral("abc")} + fora) {
                    e->clear();
                    QTest::keyClicks(e, texto);
                    // A figure the field cannot even hold (its length) cannot pass its range.
                    if (e->text() != texto && Cadastro::RecusaCampo(e).isEmpty())
                        continue;
                    // Leaving by Tab, then Enter in the field the refusal kept the focus in.
                    for (const auto& [tecla, quando] :
                         {std::pair{Qt::Key_Tab, "Tab"}, std::pair{Qt::Key_Return, "Enter"}}) {
                        Dialogs::Script s;
                        QTest::keyClick(e, tecla);
                        if (!e) {
                            falhas << nome + QStringLiteral(": gone after ") + QLatin1String(quando);
                            break;
                        }
                        if (!Refusou(s, legenda) || QApplication::focusWidget() != e) {
                            falhas << nome
                                          + QStringLiteral(": %1 with \"%2\" not refused naming the field (%3)")
                                                .arg(QLatin1String(quando), e->text(),
                                                     s.Texts().join(QStringLiteral(" | ")));
                            Foca(d, e, Qt::OtherFocusReason);
                        }
                    }
                    if (!e)
                        break;
                }
                if (!e)
                    continue;
                if (Retrato(sql) != antes)
                    falhas << nome + QStringLiteral(": a row was written or deleted after a refused figure");
                // Left as found, so that the next field is reached from fields that read.
                for (const auto& [campo, texto] : achados)
                    if (campo && campo->text() != texto)
                        campo->setText(texto);
            }
        });
        QVERIFY(r.abertas > 50);
        QVERIFY(r.conferidos > 0);
        // The comanda windows, opened on the seeded comandas, are walked too: the
        // closing dialog, the pre-bill, the advance payment, the item deletion.
        const QString fora = r.Faltam({"TFORMFECCOM", "TFORMFECSIMPLES", "TFORMPAGAANTES", "TFORMEXCITEMCOM"});
        QVERIFY2(fora.isEmpty(), qPrintable(QStringLiteral("not walked: ") + fora));
        QVERIFY2(r.falhas.isEmpty(), qPrintable(r.Relato("typed fields off the rule")));
    }

    // Every masked field goes through the rule; a date typed at once fills the
    // date field the window or its "Novo" put the focus in, and one clicked into
    // at its right end.
    void camposMascara()
    {
        DB_FIXTURE(fx);
        const auto ehData = [](QLineEdit* e) { return e->inputMask().contains(QLatin1String("99/99/")); };
        // The date typed into the field that holds the focus, as soon as it holds it.
        const auto digitaNoFoco = [&](QStringList& falhas, const QString& classe, const QString& quando) {
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!e || !ehData(e))
                return;
            QTest::keyClicks(e, QStringLiteral("141226"));
            if (e->text() != QLatin1String("14/12/26"))
                falhas << QStringLiteral("%1 %2: \"141226\" typed %3 shows \"%4\"")
                              .arg(classe, Nome(e), quando, e->displayText());
        };
        const Caminhada r = Caminha([&](const QString& classe, QDialog& d, Caminhada& c) {
            QStringList& falhas = c.falhas;
            for (QLineEdit* e : d.findChildren<QLineEdit*>())
                if (!e->inputMask().isEmpty() && !Cadastro::MascaraMarcada(e))
                    falhas << QStringLiteral("%1 %2: mask \"%3\" set without the rule")
                                  .arg(classe, Nome(e), e->inputMask());
            digitaNoFoco(falhas, classe, QStringLiteral("as the window opens"));
            if (NovoSeHouver(d))
                digitaNoFoco(falhas, classe, QStringLiteral("after \"Novo\""));
            for (const QPointer<QLineEdit> e : d.findChildren<QLineEdit*>()) {
                if (!e || !ehData(e))
                    continue;
                ++c.conferidos;
                if (!d.isVisible() && !Ativa(d))
                    return;
                Alcanca(d, e);
                if (e->isReadOnly())
                    continue;
                // Left holding a date, so that its exit step lets it go; then emptied.
                if (e->hasFocus()) {
                    e->setText(QStringLiteral("01/01/26"));
                    e->clearFocus();
                }
                if (!e)
                    continue;
                e->clear();
                // The field left may send the focus elsewhere (an empty code to "Retornar"):
                // the clerk clicks again.
                for (int i = 0; i < 2 && e && QApplication::focusWidget() != e; ++i)
                    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(e->width() - 3, e->height() / 2));
                if (!e)
                    continue;
                if (QApplication::focusWidget() != e) {
                    falhas << QStringLiteral("%1 %2: a click does not take the focus (%3 holds it)").arg(classe, Nome(e), Dono());
                    continue;
                }
                QTest::keyClicks(e, QStringLiteral("141226"));
                if (e->text() != QLatin1String("14/12/26"))
                    falhas << QStringLiteral("%1 %2: \"141226\" typed after a click at its end shows \"%3\"")
                                  .arg(classe, Nome(e), e->displayText());
            }
        });
        QVERIFY(r.abertas > 50);
        QVERIFY(r.conferidos > 0);
        QVERIFY2(r.falhas.isEmpty(), qPrintable(r.Relato("masked fields off the rule")));
    }

    // Every field holding a preset (a code, an amount, a date, S/N), as the window or
    // its "Novo" shows it: a click into it and the keys typed replace the preset; and
    // with the preset put back while the field holds the focus, a click into the
    // field already focused does the same.
    void presetsAoClicar()
    {
        DB_FIXTURE(fx);
        const Caminhada r = CaminhaSemeado([&](const QString& classe, QDialog& d, Caminhada& c) {
            NovoSeHouver(d);
            QList<std::pair<QPointer<QLineEdit>, QString>> presets;
            for (QLineEdit* e : Clicaveis(d))
                if (kPreset.match(e->text()).hasMatch())
                    presets.append({e, e->text()});
            for (const auto& [e, preset] : presets) {
                if (!e || !d.isVisible() || !e->isVisible() || !e->isEnabled())
                    continue;
                ++c.conferidos;
                c.comCampos << classe;
                Dialogs::Script s;
                const QString nome = classe + QStringLiteral(" ") + Nome(e);
                // The field is left as found before each entry: the walk types presets only.
                for (const bool comFoco : {false, true}) {
                    if (comFoco) {
                        if (QApplication::focusWidget() != e)
                            break;
                        e->setText(preset);
                    } else if (e->text() != preset) {
                        e->setText(preset);
                    }
                    const auto [tecla, esperado] = DigitoPara(e);
                    ClicaNoFim(e);
                    if (!e || QApplication::focusWidget() != e) {
                        if (e && s.Notices().isEmpty())
                            c.falhas << nome + QStringLiteral(": a click does not take the focus (%1 holds it)").arg(Dono());
                        break;
                    }
                    QTest::keyClicks(e, tecla);
                    if (!esperado.isEmpty() && e->text() != esperado)
                        c.falhas << nome
                                        + QStringLiteral(": \"%1\" typed after a click%2 into \"%3\" shows \"%4\"")
                                              .arg(tecla, comFoco ? QStringLiteral(" (already focused)") : QString(),
                                                   preset, e->displayText());
                }
                if (e)
                    e->setText(preset);
            }
        });
        QVERIFY(r.abertas > 50);
        QVERIFY(r.conferidos > 0);
        const QString fora =
            r.Faltam({"TFORMFECCOM", "TFORMMUDAMESA", "TFORMSANGRIA", "TFORMKIT", "TFORMFECHASIM", "TFORMSETCOM"});
        QVERIFY2(fora.isEmpty(), qPrintable(QStringLiteral("no preset walked: ") + fora));
        QVERIFY2(r.falhas.isEmpty(), qPrintable(r.Relato("preset fields that keep their preset under the keys")));
    }

    // After "Novo" (or as the window opens, where it has none), a click into each
    // field puts the keys typed next into that field, and no window closes on it:
    // the field left runs its exit step, which may refuse (and say so) but neither
    // closes the window nor sends the focus elsewhere.
    void cliqueLevaAsTeclas()
    {
        DB_FIXTURE(fx);
        const Caminhada r = CaminhaSemeado([&](const QString& classe, QDialog& d, Caminhada& c) {
            const bool comNovo = NovoSeHouver(d);
            const QList<QLineEdit*> campos = Clicaveis(d);
            QList<QPointer<QLineEdit>> alvos(campos.begin(), campos.end());
            for (const QPointer<QLineEdit>& e : alvos) {
                // Each field straight after "Novo", as the clerk starting a record.
                if (comNovo && (!NovoSeHouver(d) || (!d.isVisible() && !Ativa(d))))
                    break;
                if (!e || !e->isVisible() || !e->isEnabled() || e->isReadOnly())
                    continue;
                ++c.conferidos;
                const QString nome = classe + QStringLiteral(" ") + Nome(e);
                Dialogs::Script s;
                const QPointer<QWidget> anterior = QApplication::focusWidget();
                ClicaNoFim(e);
                if (!d.isVisible()) {
                    c.falhas << nome + QStringLiteral(": the window closed on a click into the field (%1)")
                                           .arg(s.Texts().join(QStringLiteral(" | ")));
                    return;
                }
                if (!e)
                    continue;
                // The field left may keep the focus (a refusal, a question answered);
                // it may not send it on to a third control.
                if (QApplication::focusWidget() != e) {
                    if (s.shown.isEmpty() && QApplication::focusWidget() != anterior)
                        c.falhas << nome + QStringLiteral(": a click put the focus in %1").arg(Dono());
                    continue;
                }
                const QString tecla = Cadastro::SimNaoMarcado(e) ? QStringLiteral("N") : QStringLiteral("7");
                QTest::keyClicks(e, tecla);
                if (e && QApplication::focusWidget() != e)
                    c.falhas << nome + QStringLiteral(": \"%1\" typed after a click went to %2").arg(tecla, Dono());
            }
        });
        QVERIFY(r.abertas > 50);
        QVERIFY(r.conferidos > 0);
        QVERIFY2(r.falhas.isEmpty(), qPrintable(r.Relato("clicks whose keys went elsewhere")));
    }

    // A date that holds the focus with a full date after a refusal notice (the
    // focus back from the message box), then a click at its end: the date typed at
    // once is kept; a half-typed date clicked at its end goes on where it stopped.
    void dataDepoisDaRecusa()
    {
        DB_FIXTURE(fx);
        const Caminhada r = Caminha([&](const QString& classe, QDialog& d, Caminhada& c) {
            NovoSeHouver(d);
            for (const QPointer<QLineEdit> e : d.findChildren<QLineEdit*>()) {
                if (!e || !e->inputMask().startsWith(QLatin1String("99/99/")) || !Cadastro::MascaraMarcada(e))
                    continue;
                if (!Foca(d, e, Qt::TabFocusReason) || e->isReadOnly())
                    continue;
                ++c.conferidos;
                const QString nome = classe + QStringLiteral(" ") + Nome(e);
                // As a notice leaves it: the window's focus comes back to the field.
                e->setText(QStringLiteral("01/01/26"));
                QApplication::setActiveWindow(nullptr);
                if (!Ativa(d) || !e || QApplication::focusWidget() != e)
                    continue;
                ClicaNoFim(e);
                QTest::keyClicks(e, QStringLiteral("141226"));
                if (e && e->text() != QLatin1String("14/12/26"))
                    c.falhas << nome + QStringLiteral(": after a notice, a click at its end and \"141226\" show \"%1\"")
                                           .arg(e->displayText());
                if (!e || QApplication::focusWidget() != e)
                    continue;
                e->clear();
                QTest::keyClicks(e, QStringLiteral("1412"));
                ClicaNoFim(e);
                QTest::keyClicks(e, QStringLiteral("26"));
                if (e && e->text() != QLatin1String("14/12/26"))
                    c.falhas << nome + QStringLiteral(": \"1412\", a click at its end and \"26\" show \"%1\"")
                                           .arg(e->displayText());
                if (e)
                    e->setText(QStringLiteral("01/01/26"));
            }
        });
        QVERIFY(r.conferidos > 0);
        QVERIFY2(r.falhas.isEmpty(), qPrintable(r.Relato("dates that lose typed digits")));
    }
};
KESTROM_DB_TEST(TestCamposDigitados)

#include "TestCamposDigitados.moc"
