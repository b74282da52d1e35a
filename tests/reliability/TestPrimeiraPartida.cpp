// A new installation's first start killed at any moment: the program, started
// again, builds its database and reaches the first-user window.
#include "Processos.h"
#include "foundation/FormPrimeiroUsuario.h"
#include "foundation/FormPrincipal.h"
#include "foundation/Schema.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

using namespace Confiabilidade;

namespace {

QString Programa() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../kestrom"); }

// The program's first start on the root, on its local file.
std::unique_ptr<ProcessoFilho> Partida(const QString& raiz)
{
    auto p = std::make_unique<ProcessoFilho>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTROM_ROOT"), raiz);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("KESTROM_SERVER"));
    p->Inicia(Programa(), {}, env);
    return p;
}

// What is missing from a database file that the program takes as made (empty: nothing).
QString Faltando(const QString& banco)
{
    TLogon l;
    QString erro;
    if (!l.Conecta(banco, &erro))
        return erro;
    QStringList faltam;
    try {
        for (const QString& t : Schema::Tabelas())
            if (l.Valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"), {t}).toInt() == 0)
                faltam << t;
        if (l.Valor(QStringLiteral("select count(*) from EMPRESA")).toInt() != 1)
            faltam << QStringLiteral("the company row");
    } catch (const SqlError& e) {
        faltam << e.Text();
    }
    l.Desconecta();
    return faltam.join(QStringLiteral(", "));
}

}  // namespace

class TestPrimeiraPartida : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(Programa()))
            QSKIP("the program is not built");
    }

    // One first start timed to its file, then kills spread over that time, on one
    // root and each time on a fresh one: a kill leaves no file under the database's
    // name, or a whole one. Then a normal start reaches the first-user window.
    void mortaNaPrimeiraPartida()
    {
        RootFixture raiz;
        const QString banco = raiz.Root() + QStringLiteral("/bares/KESTOMBRIX20.FDB");
        const QByteArray servidor = qgetenv("KESTROM_SERVER");
        qunsetenv("KESTROM_SERVER");

        // How long a whole first start takes here, to its file in place.
        qint64 duracao = 0;
        {
            auto p = Partida(raiz.Root());
            QVERIFY(p->waitForStarted());
            QElapsedTimer t;
            t.start();
            while (!QFileInfo::exists(banco) && p->state() == QProcess::Running && t.elapsed() < 240000)
                QThread::msleep(5);
            duracao = t.elapsed();
            p->kill();
            p->waitForFinished();
            QVERIFY2(QFileInfo::exists(banco), "the first start never placed its database file");
            QCOMPARE(Faltando(banco), QString());
            QVERIFY(QFile::remove(banco));
        }

        const int mortes = Contagem(12);
        int noMeio = 0;  // kills that left a half-built file under the other name
        for (int m = 0; m < mortes; ++m) {
            auto p = Partida(raiz.Root());
            QVERIFY(p->waitForStarted());
            QThread::msleep(duracao * m / mortes);
            p->kill();
            p->waitForFinished();
            if (QFileInfo::exists(banco + QStringLiteral(".criando")))
                ++noMeio;
            if (QFileInfo::exists(banco)) {
                QCOMPARE(Faltando(banco), QString());
                QVERIFY(QFile::remove(banco));  // the next kill meets a first start again
            }
        }
        QVERIFY2(noMeio > 0, "no kill fell inside the building of the file");

        // A normal start, in this process: it reaches the first-user window and
        // nothing went wrong on its way.
        App::ResetTerminate();
        TLogon logon;
        TLogon* anterior = Logon;
        Logon = &logon;
        int primeiro = 0;
        QStringList outras;
        {
            Dialogs::Script s;
            Modal::Override o([&](QDialog& d) {
                if (qobject_cast<TFormPrimeiroUsuario*>(&d))
                    ++primeiro;
                else
                    outras << QString::fromLatin1(d.metaObject()->className());
                return int(QDialog::Rejected);
            });
            TFormPrincipal principal;
            QVERIFY(!principal.FormCreate(logon));  // the first-user window answered no
            QCOMPARE(s.shown.size(), 0);
        }
        logon.Desconecta();
        Logon = anterior;
        QCOMPARE(primeiro, 1);
        QCOMPARE(outras, QStringList());
        QVERIFY(!QFileInfo::exists(banco + QStringLiteral(".criando")));
        if (!servidor.isNull())
            qputenv("KESTROM_SERVER", servidor);
    }
};
KESTROM_TEST(TestPrimeiraPartida)

#include "TestPrimeiraPartida.moc"
