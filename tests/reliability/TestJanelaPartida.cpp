// The program's status window: a start shows it within seconds, before it
// creates, checks or upgrades its database, and an old database's upgrade
// counts its parts there; a report's packing tells it month by month; and it is
// gone before the first window that waits for the user. The programs run under
// a real X server, and the time to the first window is read from the program's
// own log, against the moment this test started it.
#include "foundation/CopiaVendas.h"
#include "foundation/FormPrimeiroUsuario.h"
#include "foundation/FormPrincipal.h"
#include "foundation/Logon.h"
#include "foundation/PacotesEstoque.h"
#include "platform/Andamento.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FormAndamento.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/ProcessoFilho.h"
#include "support/TestRegistry.h"
#include "support/Xvfb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <stdexcept>

namespace {

QString Programa() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../kestrom"); }

// Far above the second a start takes to show its window: only a window that waits
// for a slow step fails it, not a loaded machine.
constexpr qint64 kPrimeiraJanelaMs = 5000;

// A line of the program's log and when this test read it.
struct Linha {
    qint64 ms;
    QString texto;
};

// The program started on an installation root under the X display `tela`; its
// log read line by line as it comes, timed from just before the start.
class Partida {
public:
    Partida(const QString& raiz, const QString& tela, bool servidor)
    {
        processo.setProcessChannelMode(QProcess::MergedChannels);
        desde.start();
        processo.Inicia(Programa(), {}, AmbientePrograma(raiz, servidor, tela));
    }
    ~Partida()
    {
        if (processo.state() != QProcess::NotRunning) {
            ::kill(pid_t(processo.processId()), SIGTERM);
            processo.waitForFinished(10000);
        }
    }
    // Reads the log until a status line holding `texto` (answered) or the limit.
    std::optional<Linha> Espera(const QString& texto, int limiteMs)
    {
        for (const Linha& l : linhas)
            if (l.texto.contains(texto))
                return l;
        while (desde.elapsed() < limiteMs) {
            while (processo.canReadLine()) {
                const QString s = QString::fromUtf8(processo.readLine()).trimmed();
                // "kestrom [1.234 s]: what it does"
                static const QRegularExpression kStatus(QStringLiteral("^kestrom \\[[0-9.]+ s\\]: (.*)$"));
                const QRegularExpressionMatch m = kStatus.match(s);
                if (!m.hasMatch())
                    continue;
                linhas << Linha{desde.elapsed(), m.captured(1)};
                if (linhas.last().texto.contains(texto))
                    return linhas.last();
            }
            if (processo.state() == QProcess::NotRunning)
                return std::nullopt;
            processo.waitForReadyRead(100);
        }
        return std::nullopt;
    }
    QStringList Textos() const
    {
        QStringList r;
        for (const Linha& l : linhas)
            r << l.texto;
        return r;
    }

    ProcessoFilho processo;
    QElapsedTimer desde;
    QList<Linha> linhas;
};

// An installation root the loopback server's user reaches too.
struct Raiz {
    QTemporaryDir dir{qEnvironmentVariable("KESTROM_TEST_TMP", QDir::tempPath()) + QStringLiteral("/partida-XXXXXX")};
    Raiz()
    {
        QDir(dir.path()).mkpath(QStringLiteral("bares"));
        for (const QString& d : {dir.path(), dir.path() + QStringLiteral("/bares")})
            QFile::setPermissions(d, QFileDevice::Permissions(QFlag(0x7777)));
    }
    QString Banco() const { return dir.path() + QStringLiteral("/bares/KESTOMBRIX20.FDB"); }
};

// Keeps every state told, and whether the last step ended.
struct Gravador : Andamento::Ouvinte {
    QList<Andamento::Estado> estados;
    int escondido = 0;
    Gravador() { Andamento::Instala(this); }
    ~Gravador() override { Andamento::Instala(nullptr); }
    void Mostra(const Andamento::Estado& e) override { estados << e; }
    void Esconde() override { ++escondido; }
    QStringList Detalhes() const
    {
        QStringList r;
        for (const Andamento::Estado& e : estados)
            if (!e.detalhe.isEmpty())
                r << e.detalhe;
        return r;
    }
};

void SaidasDoCartao(TLogon& l, const QList<QDate>& dias, int porDia)
{
    Transacao t(l);
    int nota = 0;
    for (const QDate& d : dias)
        for (int i = 0; i < porDia; ++i)
            l.Executa(QStringLiteral("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VALOR) "
                                     "values (GEN_ID(ESTFIC, 1), ?, ?, 'VENDA', 1, ?, 10)"),
                      {QStringLiteral("%1").arg(i % 7 + 1, 6, 10, QLatin1Char('0')), d, ++nota});
    t.Commit();
}

}  // namespace

class TestJanelaPartida : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(Programa()))
            QSKIP("the program is not built");
    }

    // A new installation: the window first, then the database created and checked;
    // the window is gone once the first-user window waits.
    void novaInstalacao()
    {
        if (DbFixture::ServerMode())
            QSKIP("a new installation creates its local file; no server takes part");
        Xvfb x;
        QVERIFY2(!x.tela.isEmpty(), "Xvfb did not start (package xvfb)");
        Raiz raiz;
        Partida p(raiz.dir.path(), x.tela, false);
        const std::optional<Linha> primeira = p.Espera(QStringLiteral("Iniciando..."), 60000);
        QVERIFY2(primeira, qPrintable(p.Textos().join(u'\n')));
        QVERIFY2(primeira->ms < kPrimeiraJanelaMs, qPrintable(QString::number(primeira->ms)));
        QVERIFY2(p.Espera(QStringLiteral("pronto"), 600000), qPrintable(p.Textos().join(u'\n')));
        const QStringList textos = p.Textos();
        QCOMPARE(textos.first(), QStringLiteral("Iniciando..."));
        QVERIFY2(textos.indexOf(QStringLiteral("Criando o banco de dados...")) > 0, qPrintable(textos.join(u'\n')));
        QVERIFY2(textos.indexOf(QStringLiteral("Criando o banco de dados..."))
                     < textos.indexOf(QStringLiteral("Verificando o banco de dados...")),
                 qPrintable(textos.join(u'\n')));
        // Nothing to upgrade in a database just made.
        QVERIFY2(!textos.join(u'\n').contains(QStringLiteral("Atualizando")), qPrintable(textos.join(u'\n')));
    }

    // A database made before the copy of the sale rows existed: the start shows its
    // window first, then counts the fill's parts and says not to close the program;
    // the copy is whole when it reaches the login.
    void bancoAntigo()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        const QDate hoje = QDate::currentDate();
        SaidasDoCartao(l, {hoje.addDays(-40), hoje.addDays(-10), hoje}, 100);
        l.ExecutaDdl(QStringLiteral("drop trigger ESTFIC_VENDA"));
        l.ExecutaDdl(QStringLiteral("drop table ESTVENDA"));
        l.ExecutaDdl(QStringLiteral("drop table ESTVENDACARGA"));
        l.Desconecta();
        Raiz raiz;
        QVERIFY(QFile::copy(fx.Arquivo(), raiz.Banco()));
        QFile::setPermissions(raiz.Banco(), QFileDevice::Permissions(QFlag(0x6666)));
        Xvfb x;
        QVERIFY2(!x.tela.isEmpty(), "Xvfb did not start (package xvfb)");
        {
            Partida p(raiz.dir.path(), x.tela, DbFixture::ServerMode());
            const std::optional<Linha> primeira = p.Espera(QStringLiteral("Iniciando..."), 60000);
            QVERIFY2(primeira, qPrintable(p.Textos().join(u'\n')));
            QVERIFY2(primeira->ms < kPrimeiraJanelaMs, qPrintable(QString::number(primeira->ms)));
            QVERIFY2(p.Espera(QStringLiteral("pronto"), 600000), qPrintable(p.Textos().join(u'\n')));
            QStringList partes;
            for (const QString& t : p.Textos())
                if (t.startsWith(QStringLiteral("Atualizando o banco de dados: cópia das vendas... parte ")))
                    partes << t;
            // Its first count and its last at least: a quick part may pass between two paintings.
            QVERIFY2(partes.size() >= 2, qPrintable(p.Textos().join(u'\n')));
            // A part that runs for seconds counts them too: "parte 3 de 4 (2 s)".
            static const QRegularExpression kParte(
                QStringLiteral("parte (\\d+) de (\\d+)(?: \\(\\d+ s\\))? \u2014 Não feche o programa$"));
            const QRegularExpressionMatch primeiraParte = kParte.match(partes.first());
            const QRegularExpressionMatch ultima = kParte.match(partes.last());
            QVERIFY2(primeiraParte.hasMatch() && ultima.hasMatch(), qPrintable(partes.join(u'\n')));
            QCOMPARE(primeiraParte.captured(1), QStringLiteral("0"));
            QCOMPARE(ultima.captured(1), ultima.captured(2));
        }
        TLogon depois;
        QVERIFY(depois.Conecta(DbFixture::BancoPara(raiz.Banco())));
        QCOMPARE(depois.Valor(QStringLiteral("select count(*) from ESTVENDACARGA")).toInt(), 1);
        QCOMPARE(depois.Valor(QStringLiteral("select count(*) from ESTVENDA")).toInt(), 300);
        depois.Desconecta();
    }

    // The status window of a start shows each step and is gone before the first
    // window that waits for the user.
    void fechadaAntesDoLogin()
    {
        DB_FIXTURE(fx);
        TFormAndamento andamento;
        andamento.MostraPartida(QStringLiteral("Iniciando..."));
        Andamento::Instala(&andamento);
        QVERIFY(andamento.isVisible());
        bool visivelNoLogin = true;
        QString texto;
        {
            Dialogs::Script s;
            Modal::Override o([&](QDialog& d) {
                if (qobject_cast<TFormPrimeiroUsuario*>(&d))
                    visivelNoLogin = andamento.isVisible();
                return int(QDialog::Rejected);
            });
            TFormPrincipal principal;
            principal.AntesDoLogin = [&] {
                texto = andamento.LabelTexto->text();
                andamento.FimDaPartida();
            };
            QVERIFY(!principal.Inicializa(fx.logon()));
        }
        Andamento::Instala(nullptr);
        App::ResetTerminate();
        QCOMPARE(texto, QStringLiteral("Iniciando..."));  // the checks ended, back to the start's text
        QVERIFY(!visivelNoLogin);
    }

    // A part that runs for seconds (one long statement): its count shows the
    // seconds passing while the work runs beside this thread, which only paints;
    // what the work throws reaches the caller. Without a window it runs here.
    void segundosDeUmaParte()
    {
        struct Segundos : Gravador {
            std::atomic<bool> viu{false};
            void Mostra(const Andamento::Estado& e) override
            {
                Gravador::Mostra(e);
                // "(1 s)", or a later second on a machine too busy to paint each one.
                static const QRegularExpression kSegundos(QStringLiteral("^parte 1 de 2 \\(\\d+ s\\)$"));
                if (kSegundos.match(e.detalhe).hasMatch())
                    viu = true;
            }
        };
        QThread* fio = nullptr;
        {
            Segundos g;
            {
                Andamento::Etapa etapa(QStringLiteral("Atualizando o banco de dados..."), true);
                etapa.Durante(QStringLiteral("parte"), 2, [&](const std::function<void(int)>& parte) {
                    fio = QThread::currentThread();
                    parte(1);
                    const QDeadlineTimer prazo(60000);
                    while (!g.viu && !prazo.hasExpired())
                        QThread::msleep(20);
                });
            }
            QVERIFY(g.viu);
            QVERIFY(fio != QThread::currentThread());
            const QStringList detalhes = g.Detalhes();
            QCOMPARE(detalhes.first(), QStringLiteral("parte 0 de 2"));
            QCOMPARE(detalhes.last(), QStringLiteral("parte 1 de 2"));
            for (const Andamento::Estado& e : g.estados)
                QVERIFY(e.naoFeche);
            QCOMPARE(g.escondido, 1);

            Andamento::Etapa etapa(QStringLiteral("Atualizando o banco de dados..."), true);
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, etapa.Durante(QStringLiteral("parte"), 1, [](const auto&) {
                throw std::runtime_error("falhou");
            }));
        }
        Andamento::Etapa etapa(QStringLiteral("Atualizando o banco de dados..."), true);
        etapa.Durante(QStringLiteral("parte"), 1, [&](const auto&) { fio = QThread::currentThread(); });
        QCOMPARE(fio, QThread::currentThread());
    }

    // Three finished months to pack: the steps say so month by month, read then
    // written, and end; a second packing has nothing to do and says nothing.
    void empacotamentoMesAMes()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        const QDate hoje = QDate::currentDate();
        const QDate inicio(hoje.addMonths(-3).year(), hoje.addMonths(-3).month(), 1);
        SaidasDoCartao(l, {inicio.addDays(3), inicio.addMonths(1).addDays(3), inicio.addMonths(2).addDays(3)}, 5);
        {
            Gravador g;
            PacotesEstoque::Prepara(l, inicio, hoje);
            QVERIFY(!g.estados.isEmpty());
            for (const Andamento::Estado& e : g.estados) {
                QCOMPARE(e.texto, QStringLiteral("Preparando os resumos mensais do estoque..."));
                QVERIFY(e.naoFeche);
            }
            QCOMPARE(g.Detalhes(), (QStringList{"mês 1 de 3", "mês 2 de 3", "mês 3 de 3", "gravando mês 1 de 3",
                                                "gravando mês 2 de 3", "gravando mês 3 de 3"}));
            QCOMPARE(g.escondido, 1);
            QCOMPARE(l.Valor(QStringLiteral("select count(distinct MES) from ESTFIC_PACOTE")).toInt(), 3);
        }
        Gravador g;
        PacotesEstoque::Prepara(l, inicio, hoje);
        QCOMPARE(g.estados.size(), 0);
        QCOMPARE(g.escondido, 0);
    }
};
KESTROM_DB_TEST(TestJanelaPartida)

#include "TestJanelaPartida.moc"
