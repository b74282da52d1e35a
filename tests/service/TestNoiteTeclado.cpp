// A night at the till typed with the keyboard alone, through a real X server: the
// program itself (build/kestrom) on Xvfb under a window manager, its keys sent
// through the server's XTEST extension as a keyboard's are, and the rows read back
// from its database once it has closed. Each step's keys go only after the window
// they are meant for is in front, as a person types them, and again as one burst
// typed at once; both on an idle till and on one whose every step is slow.
#include "service/ComandaFixture.h"
#include "support/ProcessoFilho.h"
#include "support/TelaX.h"
#include "support/TestRegistry.h"

#include "foundation/Logon.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

QString Programa() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../kestrom"); }

// Keys meant for one window: typed once the window titled `janela` is in front.
struct Trecho {
    QString janela;
    QString teclas;
};
// One step of the night: its windows in the order they come up.
using Passo = QList<Trecho>;

const QString kPrincipal = QStringLiteral("Rirudozavuv 20 (2021)");
const QString kServico = QStringLiteral("Ombrix20");
const QString kAviso = QStringLiteral("Kestrom Bares");  // a notice's caption
const QString kPergunta = QStringLiteral("Aviso");
const QString kPreConta = QStringLiteral("Fechamento para simples conferencia");
const QString kTaxas = QStringLiteral(".: Cadastro Taxa Entrega :.");
const QString kSupervisor = QStringLiteral("Operação Restrita");

// How long a step's first window stays in front before its keys are typed.
constexpr int kFirmeMs = 1500;

// How the night is typed.
struct Modo {
    int intervaloMs;  // between two keys of a step
    bool rajada;      // each step typed at once after its first window
    int demoraMs;     // every field step and window opening of the program this much slower
    bool gerenciador = true;  // a window manager gives the windows the keyboard
    // The new delivery order typed while the window manager is stopped for longer than
    // the program waits for a window to take the keyboard (a machine too loaded to run it).
    bool gerenciadorParado = false;
};

// One till: an installation root of its own, the display, the program.
class Noite {
public:
    explicit Noite(const Modo& m)
        : modo_(m),
          raiz_((qEnvironmentVariable("KESTROM_TEST_TMP").isEmpty() ? QDir::tempPath()
                                                                    : qEnvironmentVariable("KESTROM_TEST_TMP"))
                + QStringLiteral("/noite-XXXXXX")),
          tela_(raiz_.path(), m.gerenciador)
    {
        raiz_.setAutoRemove(qEnvironmentVariable("KESTROM_NOITE_GUARDA").isEmpty());
        QDir(raiz_.path()).mkpath(QStringLiteral("bares"));
    }
    ~Noite()
    {
        if (programa_ && programa_->state() != QProcess::NotRunning) {
            programa_->kill();
            programa_->waitForFinished();
        }
    }

    // A failed night keeps its folder: the pictures, the program's logs, the database.
    void Guarda()
    {
        if (!raiz_.autoRemove())
            return;
        raiz_.setAutoRemove(false);
        qWarning("the night's folder is kept: %s", qPrintable(raiz_.path()));
    }
    QString Banco() const { return raiz_.path() + QStringLiteral("/bares/KESTOMBRIX20.FDB"); }
    const QString& Erro() const { return erro_; }

    bool Pronta()
    {
        if (!raiz_.isValid())
            return Falha(QStringLiteral("no temporary folder"));
        QString e;
        return tela_.Pronta(&e) || Falha(e);
    }

    // The program started on the root, as a till starts it.
    bool Inicia()
    {
        // One copy per installation: a start left running by a failure goes first.
        Para();
        QProcessEnvironment env = tela_.Ambiente();
        env.insert(QStringLiteral("KESTROM_ROOT"), raiz_.path());
        env.remove(QStringLiteral("KESTROM_SERVER"));
        env.insert(QStringLiteral("KESTROM_TESTE_DEMORA_MS"), QString::number(modo_.demoraMs));
        // On a loaded machine the test's own X server has now and then refused a
        // client for a moment ("could not connect to display"): the program is then
        // started again, as a person would start it again.
        for (int vez = 1;; ++vez) {
            ++partidas_;
            programa_ = std::make_unique<ProcessoFilho>();
            programa_->setProcessChannelMode(QProcess::MergedChannels);
            programa_->setStandardOutputFile(raiz_.filePath(QStringLiteral("kestrom-%1.log").arg(partidas_)));
            programa_->Inicia(Programa(), {}, env);
            if (!programa_->waitForStarted(60000))
                return Falha(QStringLiteral("the program did not start"));
            // Its first line comes once it has the display.
            const QDeadlineTimer prazo(240000);
            while (!Log().contains(QStringLiteral("kestrom [")) && !prazo.hasExpired()
                   && !programa_->waitForFinished(100)) {
            }
            if (programa_->state() != QProcess::NotRunning || vez >= 5
                || !Log().contains(QStringLiteral("could not connect to display")))
                return true;
        }
    }

    // The step's keys, each part once its window is in front (a burst: the whole
    // step once its first window is).
    bool Faz(const QString& nome, const Passo& passo)
    {
        // A step begins once the last one has settled: its first window in front for a
        // while, not between two windows of the step before.
        if (!Espera(nome, passo.first().janela, kFirmeMs))
            return false;
        // The screen as the step finds it: a failed night's folder tells step by step.
        tela_.Foto(QStringLiteral("%1-antes-de-%2").arg(++passos_, 2, 10, QChar(u'0')).arg(QString(nome).replace(u' ', u'-')));
        if (modo_.rajada)
            return Digita(nome, Todas(passo));
        for (qsizetype i = 0; i < passo.size(); ++i)
            if ((i > 0 && !Espera(nome, passo[i].janela)) || !Digita(nome, passo[i].teclas))
                return false;
        return true;
    }

    // The step typed at once while the window manager is stopped for `paradoMs`: the
    // windows it opens come on screen and take the keyboard only after that.
    bool FazSemGerenciador(const QString& nome, const Passo& passo, int paradoMs)
    {
        if (!Espera(nome, passo.first().janela, kFirmeMs))
            return false;
        if (!tela_.SeguraGerenciador(true))
            return Falha(nome + QStringLiteral(": the window manager could not be stopped"));
        const bool digitou = tela_.Digita(Todas(passo), 0);
        QTest::qWait(paradoMs);
        tela_.SeguraGerenciador(false);
        return digitou || Falha(nome + QStringLiteral(": xdotool could not type"), nome);
    }
    const Modo& ModoDaNoite() const { return modo_; }

    // The window titled `janela` in front (the step's end before the rows are read).
    bool Espera(const QString& nome, const QString& janela, int firmeMs = 0)
    {
        // Minutes for a window on a loaded till (a first start on a busy disk writes
        // the whole schema); once one never came, the checks after it wait less.
        if (tela_.EsperaAtiva(janela, esperou_ ? 15000 : 240000, firmeMs))
            return true;
        if (programa_ && programa_->state() == QProcess::NotRunning)
            return Falha(QStringLiteral("%1: waited for the window \"%2\"; the program had ended: %3").arg(nome, janela, Log()),
                         nome);
        esperou_ = true;
        return Falha(QStringLiteral("%1: waited for the window \"%2\"; in front: \"%3\"; on screen: %4")
                         .arg(nome, janela, tela_.Ativa(), tela_.Visiveis().join(QStringLiteral(", "))),
                     nome);
    }

    // Every key typed so far handled, whatever steps they set going on the same
    // window: a key that opens `janela` is handled only after them, so once that
    // window is in front (and closed by `fecha`) the rows are all written.
    bool Assenta(const QString& nome, const QString& abre, const QString& janela, const QString& fecha)
    {
        return Espera(nome, kServico, kFirmeMs) && Digita(nome, abre) && Espera(nome, janela) && Digita(nome, fecha)
               && Espera(nome, kServico, kFirmeMs);
    }

    // The program closed as "Sair" closes it (SIGTERM), and what it wrote read back.
    bool Encerra()
    {
        if (!programa_ || programa_->state() == QProcess::NotRunning)
            return Falha(QStringLiteral("the program had ended before its close: ") + Log());
        // The screen as the night left it, for the rows' checks that follow.
        tela_.Foto(QStringLiteral("fim-%1").arg(partidas_));
        ::kill(static_cast<pid_t>(programa_->processId()), SIGTERM);
        if (!programa_->waitForFinished(120000))
            return Falha(QStringLiteral("still running two minutes after SIGTERM"), QStringLiteral("encerra"));
        if (programa_->exitStatus() != QProcess::NormalExit || programa_->exitCode() != 0)
            return Falha(QStringLiteral("the program ended with status %1: %2").arg(programa_->exitCode()).arg(Log()));
        return true;
    }

    // The program ended, after a failure left it running: SIGTERM, else killed.
    void Para()
    {
        if (!programa_ || programa_->state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(programa_->processId()), SIGTERM);
        if (!programa_->waitForFinished(60000)) {
            programa_->kill();
            programa_->waitForFinished();
        }
    }

    // The rows of a select on the database, once the program has closed.
    QStringList Linhas(const QString& sql, const QVariantList& valores = {})
    {
        TLogon l;
        QString e;
        if (!l.Conecta(Banco(), &e))
            return {QStringLiteral("<no database: %1>").arg(e)};
        return ::Linhas(sql, valores, l);
    }
    void Executa(const QStringList& sqls)
    {
        TLogon l;
        QVERIFY(l.Conecta(Banco()));
        for (const QString& s : sqls)
            l.Executa(s);
    }
    // A settings file of the installation, one value a line.
    void Grava(const QString& arquivo, const QStringList& linhas)
    {
        QFile f(raiz_.filePath(QStringLiteral("bares/") + arquivo));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

private:
    // The step's keys as one burst.
    static QString Todas(const Passo& passo)
    {
        QStringList todas;
        for (const Trecho& t : passo)
            todas << t.teclas;
        return todas.join(u' ');
    }
    bool Digita(const QString& nome, const QString& teclas)
    {
        if (programa_->state() == QProcess::NotRunning)
            return Falha(nome + QStringLiteral(": the program ended: ") + Log());
        return tela_.Digita(teclas, modo_.rajada ? 0 : modo_.intervaloMs)
               || Falha(nome + QStringLiteral(": xdotool could not type \"%1\"").arg(teclas), nome);
    }
    QString Log() const
    {
        QFile f(raiz_.filePath(QStringLiteral("kestrom-%1.log").arg(partidas_)));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }
    // The failure told with a picture of the screen when it has one.
    bool Falha(const QString& texto, const QString& foto = {})
    {
        erro_ = texto;
        if (!foto.isEmpty()) {
            const QString caminho = tela_.Foto(QStringLiteral("falha-") + QString(foto).replace(u' ', u'-'));
            erro_ += QStringLiteral("\nscreenshot: ") + (caminho.isEmpty() ? QStringLiteral("(none)") : caminho);
            Guarda();
        }
        return false;
    }

    Modo modo_;
    QTemporaryDir raiz_;
    TelaX tela_;
    std::unique_ptr<ProcessoFilho> programa_;
    int partidas_ = 0;
    int passos_ = 0;
    bool esperou_ = false;  // a window waited for never came
    QString erro_;
};

#define FAZ(noite, nome, ...) QVERIFY2((noite).Faz(nome, Passo{__VA_ARGS__}), qPrintable((noite).Erro()))

}  // namespace

// The night of one mode; each mode is a test class of its own (below), so that each
// stays within a test's time.
class NoiteTeclado : public QObject {
    Q_OBJECT

public:
    explicit NoiteTeclado(const Modo& m) : modo_(m) {}

    // A new installation's first start: the first master user and the company, the
    // login, the cash period opened from the main menu; then, with the program
    // closed, the staff, products and print set-up a manager would register.
    static void Abertura(Noite& n)
    {
        QVERIFY2(n.Inicia(), qPrintable(n.Erro()));
        FAZ(n, "first user",
            {QStringLiteral("Primeiro Usuário"),
             QStringLiteral("ANA Return 123 Return 123 Return BAR space DO space ZE Return RUA space A Return "
                            "NITEROI Return RJ Return 123 Return")},
            {kAviso, QStringLiteral("Return")});
        FAZ(n, "login", {QStringLiteral("Ombrix"), QStringLiteral("ANA Return 123 Return")});
        FAZ(n, "cash period", {kPrincipal, QStringLiteral("alt+1 c")}, {kSupervisor, QStringLiteral("ANA Return 123 Return")},
            {QStringLiteral("Abertura e Fechamento do Movimento do Caixa"), QStringLiteral("alt+a Return 100 Return Return")},
            {kAviso, QStringLiteral("Return")});
        QVERIFY2(n.Espera(QStringLiteral("cash period"), kPrincipal, kFirmeMs), qPrintable(n.Erro()));
        QVERIFY2(n.Encerra(), qPrintable(n.Erro()));
        QCOMPARE(n.Linhas(QStringLiteral("select NOME, MASTER from KESTROM")), QStringList{"ANA|S"});
        QCOMPARE(n.Linhas(QStringLiteral("select CAIXA, NUMEDADOR from CONTCAIXA")), QStringList{"1|1"});
        QCOMPARE(n.Linhas(QStringLiteral("select CAIXA, cast(ABERTURA as varchar(20)), OPERADOR from CONTDATA")),
                 QStringList{"1|100.000|ANA"});
    }

    // What a manager registers before the night, with the program closed: a waiter,
    // three products, a district's fee and a deliverer; no printer at this till. A
    // period the keys did not open is opened here, so that the night is typed all the
    // same (its failure was told by the opening's own check).
    static void Cadastros(Noite& n)
    {
        if (n.Linhas(QStringLiteral("select CAIXA from CONTCAIXA")) != QStringList{"1"})
            n.Executa({QStringLiteral("update CONTCAIXA set CAIXA = 1, NUMEDADOR = 1"),
                       QStringLiteral("insert into CONTDATA (CAIXA, DATA, ABERTURA, OPERADOR) values (1, current_date, 100, 'ANA')")});
        n.Executa({QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')"),
                   QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values "
                                  "('000012', 'PICANHA', 20, '1', 1)"),
                   QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values "
                                  "('000014', 'CHOPP', 8.5, '0', 1)"),
                   QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values "
                                  "('000021', 'REFRIGERANTE', 5, '0', 1)"),
                   QStringLiteral("insert into ENTREGA (ID, BAIRRO, TAXA) values (gen_id(ENTREGA, 1), 'CENTRO', 5)"),
                   QStringLiteral("insert into DELICAD (ID, CODIGO, NOME) values (gen_id(DELICAD, 1), 3, 'MOTOBOY')")});
        n.Grava(QStringLiteral("setup.INI"),
                SetupCozinha({{1, "10"}, {2, "0,00"}, {3, "S"}, {6, "S"}, {12, "Nao Imprimir"}, {13, "Nao Imprimir"},
                              {14, "Nao Imprimir"}, {15, "Nao Imprimir"}, {18, "Nao Imprimir"}, {19, "Nao Imprimir"}}));
    }

    // The service screen of a new start, logged in.
    static void AoServico(Noite& n)
    {
        QVERIFY2(n.Inicia(), qPrintable(n.Erro()));
        FAZ(n, "login", {QStringLiteral("Ombrix"), QStringLiteral("ANA Return 123 Return")});
        FAZ(n, "service screen", {kPrincipal, QStringLiteral("alt+1 a")});
    }

    // The night: table 12 opened by S, a waiter refused and the right one typed, two
    // launches and one through the lookup, the kitchen, the pre-bill, the payment;
    // table 13 opened by Enter and moved onto table 20, opened by S; a counter sale
    // with 10 %; a delivery order from its phone to its finalization.
    static void Noite1(Noite& n)
    {
        AoServico(n);
        if (QTest::currentTestFailed())
            return;
        FAZ(n, "table 12", {kServico, QStringLiteral("12 Return")}, {kPergunta, QStringLiteral("s")},
            {kServico, QStringLiteral("9 Return")}, {kAviso, QStringLiteral("Return")},
            {kServico, QStringLiteral("BackSpace 7 Return 14 Return 2 F2 12 F2")});
        FAZ(n, "lookup", {kServico, QStringLiteral("0 Return")}, {QStringLiteral("Localiza Produto"), QStringLiteral("REF Return Return")},
            {kServico, QStringLiteral("Return 3 F2 F4")});
        FAZ(n, "pre-bill", {kServico, QStringLiteral("F5")},
            {kPreConta, QStringLiteral("Return 2 Return S Return S Return Return")});
        FAZ(n, "payment", {kServico, QStringLiteral("F9")}, {QStringLiteral("Recebimentos"), QStringLiteral("12 Return S Return S Return")},
            {QStringLiteral("Fechar Comanda"), QStringLiteral("1 Return 100 Return F11")});
        FAZ(n, "table 13", {kServico, QStringLiteral("13 Return")}, {kPergunta, QStringLiteral("Return")},
            {kServico, QStringLiteral("7 Return 14 F2")});
        FAZ(n, "move", {kServico, QStringLiteral("shift+4")}, {kSupervisor, QStringLiteral("ANA Return 123 Return")},
            {QStringLiteral("Mudança de Mesa"), QStringLiteral("Return 20 Return")}, {kPergunta, QStringLiteral("s")},
            {QStringLiteral("Mudança de Mesa"), QStringLiteral("Return")});
        // Escape on "Balcão" goes to an empty product code.
        FAZ(n, "counter", {kServico, QStringLiteral("alt+b Escape 14 Return Return 2 F4 F9 shift+Tab 10 Return Return Return Return Return F7")});
        FAZ(n, "delivery", {kServico, QStringLiteral("ctrl+Tab alt+n")},
            {QStringLiteral("Pedido Delivery"),
             QStringLiteral("9876 Return MARIA Return RUA space B Return CENTRO Return NITEROI Return RJ Return Return 21 Return "
                            "Return Down Return Down Return 14 Return 2 Return alt+f")});
        QVERIFY2(n.Assenta(QStringLiteral("the night's end"), QStringLiteral("alt+t"), kTaxas, QStringLiteral("Escape")),
                 qPrintable(n.Erro()));
        QVERIFY2(n.Encerra(), qPrintable(n.Erro()));

        // Table 12: CHOPP x 2, PICANHA, REFRIGERANTE x 3 (52,00) with 10 % service, by
        // waiter 7; the counter: CHOPP x 2 with 1,70 off; MARIA's CHOPP x 2 and its fee.
        QCOMPARE(n.Linhas(QStringLiteral("select CAIXA, trim(CLIENTE), cast(VALOR as varchar(20)), VENDEDOR from FATURA "
                                         "order by NOTA")),
                 (QStringList{"1|000012 -|57.200|7", "1|Consumidor|17.000|0", "1|MARIA|17.000|3"}));
        QCOMPARE(n.Linhas(QStringLiteral("select TIPO, cast(VALOR as varchar(20)) from SERVICO order by TIPO")),
                 (QStringList{"1|5.200", "6|1.700", "9|5.000"}));
        QCOMPARE(n.Linhas(QStringLiteral("select CODIGO, cast(SAIDA as varchar(20)), cast(VALOR as varchar(20)) from ESTFIC "
                                         "order by ID")),
                 (QStringList{"000014|2.000|8.500", "000012|1.000|20.000", "000021|3.000|5.000", "000014|2.000|8.500",
                              "000014|2.000|8.500"}));
        // Table 13 keeps its CHOPP; table 20 was opened by the move; no order is left.
        QCOMPARE(n.Linhas(QStringLiteral("select MESA, coalesce(VENDEDOR, 0) from CABMESA order by MESA")),
                 (QStringList{"000013|7", "000020|7"}));
        QCOMPARE(n.Linhas(QStringLiteral("select MESA, CODIGO, cast(QUANT as varchar(20)), VEND from MESA order by ID")),
                 QStringList{"000013|000014|1.000|7"});
        QCOMPARE(n.Linhas(QStringLiteral("select count(*) from DELIPED")), QStringList{"0"});
    }

    // A half-typed item (REFRIGERANTE's code, 3 in the quantity) left by each command
    // of the comandas page and the window it opened: the next item typed from the
    // table on is booked as typed, CHOPP x 1 at 8,50 (table 13, waiter 7). The lookup
    // left by Escape changes nothing: F2 then books the half-typed item whole.
    static void MeioDigitadoComandas(Noite& n)
    {
        // Escape first: after the item before it was booked the keyboard is on the code.
        const QString meio = QStringLiteral("Escape 13 Return Return 21 Return 3 ");
        const QString proximo = QStringLiteral("13 Return Return 14 Return 1 F2");
        const QString naoAutorizado = QStringLiteral("Return");
        const QList<QPair<QString, Passo>> comandos{
            {QStringLiteral("F4"), {{kServico, meio + QStringLiteral("F4")}, {kAviso, QStringLiteral("Return")}}},
            {QStringLiteral("F5"),
             {{kServico, meio + QStringLiteral("F5")}, {kPreConta, QStringLiteral("Escape")}}},
            {QStringLiteral("F9"), {{kServico, meio + QStringLiteral("F9")}, {QStringLiteral("Recebimentos"), QStringLiteral("Escape")}}},
            {QStringLiteral("Shift+3"),
             {{kServico, meio + QStringLiteral("shift+3")}, {kSupervisor, QStringLiteral("Escape")}, {kAviso, naoAutorizado}}},
            {QStringLiteral("Shift+4"),
             {{kServico, meio + QStringLiteral("shift+4")}, {kSupervisor, QStringLiteral("Escape")}, {kAviso, naoAutorizado}}},
            {QStringLiteral("Shift+5"),
             {{kServico, meio + QStringLiteral("shift+5")}, {kSupervisor, QStringLiteral("Escape")}, {kAviso, naoAutorizado}}},
            {QStringLiteral("Shift+6"),
             {{kServico, meio + QStringLiteral("shift+6")}, {QStringLiteral(": Numero de Clientes por mesa :"), QStringLiteral("Escape")}}},
            {QStringLiteral("Shift+7"), {{kServico, meio + QStringLiteral("shift+7")}, {kSupervisor, QStringLiteral("Escape")}}},
        };
        // Table 13 open, by waiter 7, and empty.
        n.Executa({QStringLiteral("delete from MESA where MESA = '000013'"),
                   QStringLiteral("delete from CABMESA where MESA = '000013'"),
                   QStringLiteral("insert into CABMESA (ID, MESA, CLIENTE, TAXA, COUVER, VENDEDOR) "
                                  "values (gen_id(CABMESA, 1), '000013', '0', 'N', 'N', 7)")});
        AoServico(n);
        if (QTest::currentTestFailed())
            return;
        for (const auto& [comando, passo] : comandos) {
            QVERIFY2(n.Faz(comando, passo + Passo{{kServico, proximo}}), qPrintable(n.Erro()));
        }
        // The lookup left by Escape changes nothing: the half-typed item is booked whole.
        FAZ(n, "Shift+1", {kServico, meio + QStringLiteral("shift+1")},
            {QStringLiteral("Localiza Produto"), QStringLiteral("Escape")}, {kServico, QStringLiteral("F2")});
        QVERIFY2(n.Assenta(QStringLiteral("the commands' end"), QStringLiteral("F5"), kPreConta, QStringLiteral("Escape")),
                 qPrintable(n.Erro()));
        QVERIFY2(n.Encerra(), qPrintable(n.Erro()));
        QStringList esperado;
        for (qsizetype i = 0; i < comandos.size(); ++i)
            esperado << QStringLiteral("000013|000014|1.000|8.500|7");
        esperado << QStringLiteral("000013|000021|3.000|5.000|7");
        QCOMPARE(n.Linhas(QStringLiteral("select MESA, CODIGO, cast(QUANT as varchar(20)), cast(VALOR as varchar(20)), VEND "
                                         "from MESA order by ID")),
                 esperado);
    }

    // The same on "Balcão": F5 with no line chosen and the payment (F9) left by Escape,
    // each time the next item, CHOPP x 1, sold by itself, paid in cash; then the lookup
    // (F6) left by Escape, which keeps the half-typed item: REFRIGERANTE x 3 is sold.
    static void MeioDigitadoBalcao(Noite& n)
    {
        const QString meio = QStringLiteral("21 Return Return 3 ");
        const QString venda = QStringLiteral("14 Return Return 1 F4 F9 Return Return Return Return F7");
        const QList<QPair<QString, Passo>> comandos{
            {QStringLiteral("F5"), {{kServico, meio + QStringLiteral("F5")}}},
            {QStringLiteral("F9"), {{kServico, meio + QStringLiteral("F9 Escape")}}},
        };
        const QString antes = n.Linhas(QStringLiteral("select coalesce(max(NOTA), 0) from FATURA")).value(0);
        AoServico(n);
        if (QTest::currentTestFailed())
            return;
        FAZ(n, "counter page", {kServico, QStringLiteral("alt+b Escape")});
        for (const auto& [comando, passo] : comandos)
            QVERIFY2(n.Faz(comando, passo + Passo{{kServico, venda}}), qPrintable(n.Erro()));
        // The lookup left by Escape changes nothing: the half-typed item is sold whole.
        FAZ(n, "F6", {kServico, meio + QStringLiteral("F6")}, {QStringLiteral("Localiza Produto"), QStringLiteral("Escape")},
            {kServico, QStringLiteral("F4 F9 Return Return Return Return F7")});
        QVERIFY2(n.Assenta(QStringLiteral("the counter's end"), QStringLiteral("F6"), QStringLiteral("Localiza Produto"),
                           QStringLiteral("Escape")),
                 qPrintable(n.Erro()));
        QVERIFY2(n.Encerra(), qPrintable(n.Erro()));
        QCOMPARE(n.Linhas(QStringLiteral("select CODIGO, cast(SAIDA as varchar(20)), cast(VALOR as varchar(20)) from ESTFIC "
                                         "where NFISCAL in (select NOTA from FATURA where BALCAO = 1 and NOTA > ?) "
                                         "order by ID"),
                          {antes.toInt()}),
                 (QStringList{"000014|1.000|8.500", "000014|1.000|8.500", "000021|3.000|5.000"}));
    }

    // "&Novo Pedido" and the whole order typed at once: the order stored exactly as
    // typed, and no empty order left.
    static void NovoPedido(Noite& n)
    {
        // Whatever orders the night left are not this one's.
        n.Executa({QStringLiteral("delete from MESA where MESA starting with 'D'"), QStringLiteral("delete from DELIPED")});
        AoServico(n);
        if (QTest::currentTestFailed())
            return;
        const Passo pedido{{kServico, QStringLiteral("ctrl+Tab ctrl+Tab alt+n 5555 Return ZE Return RUA space C Return CENTRO Return "
                                                     "NITEROI Return RJ Return Return 21 Return Return Down Return Down Return "
                                                     "12 Return 1 Return 21 Return 2 Return Escape")}};
        if (n.ModoDaNoite().gerenciadorParado) {
            // The order's window comes on screen seconds after Alt+N, later than the
            // program waits for a window to take the keyboard.
            QVERIFY2(n.FazSemGerenciador(QStringLiteral("new order"), pedido, 6000), qPrintable(n.Erro()));
        } else {
            QVERIFY2(n.Faz(QStringLiteral("new order"), pedido), qPrintable(n.Erro()));
        }
        QVERIFY2(n.Assenta(QStringLiteral("the order's end"), QStringLiteral("alt+t"), kTaxas, QStringLiteral("Escape")),
                 qPrintable(n.Erro()));
        QVERIFY2(n.Encerra(), qPrintable(n.Erro()));
        QCOMPARE(n.Linhas(QStringLiteral("select MESA, NOME, TAXA, VENDEDOR, cast(VALOR as varchar(20)) from DELIPED")),
                 QStringList{"005555|ZE|1|3|35.00"});
        QCOMPARE(n.Linhas(QStringLiteral("select m.CODIGO, cast(m.QUANT as varchar(20)) from MESA m join DELIPED d "
                                         "on m.MESA = 'D' || d.ID order by m.ID")),
                 (QStringList{"000012|1.000", "000021|2.000"}));
        QCOMPARE(n.Linhas(QStringLiteral("select NOME from CLIENTES where CODIGO = 5555")), QStringList{"ZE"});
    }

    // The questions and notices a field's exit step opens, answered by the keys a
    // cashier uses: N and Escape keep a table closed, Alt+S opens it; the waiter's
    // refusal goes by Escape, the unknown code's by space, the missing product's by
    // Escape; then the right waiter and code book the item on the table just opened.
    static void CaixasDoPasso(Noite& n)
    {
        AoServico(n);
        if (QTest::currentTestFailed())
            return;
        FAZ(n, "question N", {kServico, QStringLiteral("Escape 30 Return")}, {kPergunta, QStringLiteral("n")});
        FAZ(n, "question Escape", {kServico, QStringLiteral("Escape 31 Return")}, {kPergunta, QStringLiteral("Escape")});
        FAZ(n, "question Alt+S", {kServico, QStringLiteral("Escape 32 Return")}, {kPergunta, QStringLiteral("alt+s")},
            {kServico, QStringLiteral("9 Return")}, {kAviso, QStringLiteral("Escape")},
            {kServico, QStringLiteral("BackSpace 7 Return 999 Return")}, {kAviso, QStringLiteral("space")},
            {kServico, QStringLiteral("14 Return 2 F2")});
        FAZ(n, "no product", {kServico, QStringLiteral("F2")}, {kAviso, QStringLiteral("Escape")});
        QVERIFY2(n.Assenta(QStringLiteral("the questions' end"), QStringLiteral("F5"), kPreConta, QStringLiteral("Escape")),
                 qPrintable(n.Erro()));
        QVERIFY2(n.Encerra(), qPrintable(n.Erro()));
        QCOMPARE(n.Linhas(QStringLiteral("select MESA, coalesce(VENDEDOR, 0) from CABMESA where MESA in "
                                         "('000030', '000031', '000032')")),
                 QStringList{"000032|7"});
        QCOMPARE(n.Linhas(QStringLiteral("select CODIGO, cast(QUANT as varchar(20)), VEND from MESA where MESA = '000032' "
                                         "order by ID")),
                 QStringList{"000014|2.000|7"});
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists(Programa()))
            QSKIP("the program is not built");
        noite_ = std::make_unique<Noite>(modo_);
        if (!noite_->Pronta())
            noite_->Guarda();  // the window manager's log tells why
        QVERIFY2(noite_->Pronta(), qPrintable(noite_->Erro()));
    }
    // A new installation's first start and its cash period.
    void abertura()
    {
        Abertura(*noite_);
        noite_->Para();
        instalada_ = noite_->Linhas(QStringLiteral("select count(*) from KESTROM")) == QStringList{"1"};
    }
    void noite()
    {
        if (!instalada_)
            QSKIP("no first user: the installation was not made");
        Cadastros(*noite_);
        if (QTest::currentTestFailed())
            return;
        cadastrada_ = true;
        Noite1(*noite_);
        noite_->Para();
    }
    // The checks of the keys after the night, on its installation (whatever the night
    // left).
    void meioDigitadoComandas()
    {
        if (!cadastrada_)
            QSKIP("the installation was not made");
        MeioDigitadoComandas(*noite_);
        noite_->Para();
    }
    void meioDigitadoBalcao()
    {
        if (!cadastrada_)
            QSKIP("the installation was not made");
        MeioDigitadoBalcao(*noite_);
        noite_->Para();
    }
    void novoPedido()
    {
        if (!cadastrada_)
            QSKIP("the installation was not made");
        NovoPedido(*noite_);
        noite_->Para();
    }
    void caixasDoPasso()
    {
        if (!cadastrada_)
            QSKIP("the installation was not made");
        CaixasDoPasso(*noite_);
        noite_->Para();
    }
    void cleanup()
    {
        if (QTest::currentTestFailed() && noite_)
            noite_->Guarda();
    }
    void cleanupTestCase() { noite_.reset(); }

private:
    Modo modo_;
    std::unique_ptr<Noite> noite_;
    bool instalada_ = false;
    bool cadastrada_ = false;
};

// As a person types: each window's keys after it is in front, 60 ms apart.
class TestNoiteTeclado : public NoiteTeclado {
    Q_OBJECT
public:
    TestNoiteTeclado() : NoiteTeclado({60, false, 0}) {}
};
// Each step typed at once, after its first window; the new order's window comes late.
class TestNoiteRajada : public NoiteTeclado {
    Q_OBJECT
public:
    TestNoiteRajada() : NoiteTeclado({0, true, 0, true, true}) {}
};
// A slow till: every field step and window opening 250 ms later.
class TestNoiteTecladoLento : public NoiteTeclado {
    Q_OBJECT
public:
    TestNoiteTecladoLento() : NoiteTeclado({60, false, 250}) {}
};
class TestNoiteRajadaLenta : public NoiteTeclado {
    Q_OBJECT
public:
    TestNoiteRajadaLenta() : NoiteTeclado({0, true, 250}) {}
};
// No window manager: the program alone hands the keyboard from window to window.
class TestNoiteSemGerenciador : public NoiteTeclado {
    Q_OBJECT
public:
    TestNoiteSemGerenciador() : NoiteTeclado({60, false, 0, false}) {}
};
class TestNoiteRajadaSemGerenciador : public NoiteTeclado {
    Q_OBJECT
public:
    TestNoiteRajadaSemGerenciador() : NoiteTeclado({0, true, 0, false}) {}
};
KESTROM_TEST(TestNoiteTeclado)
KESTROM_TEST(TestNoiteRajada)
KESTROM_TEST(TestNoiteTecladoLento)
KESTROM_TEST(TestNoiteRajadaLenta)
KESTROM_TEST(TestNoiteSemGerenciador)
KESTROM_TEST(TestNoiteRajadaSemGerenciador)

#include "TestNoiteTeclado.moc"
