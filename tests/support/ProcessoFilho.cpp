#include "support/ProcessoFilho.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Beside the test's own folder, so that a run's leftovers go with the test folder.
QString ModeloDaPasta()
{
    QString base = qEnvironmentVariable("FIREBIRD_LOCK");
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/kestrom-fblock");
    while (base.endsWith(u'/'))
        base.chop(1);
    QDir().mkpath(QFileInfo(base).absolutePath());
    return base + QStringLiteral(".filho-XXXXXX");
}

}  // namespace

ProcessoFilho::ProcessoFilho() : travas_(ModeloDaPasta())
{
    const pid_t pai = ::getpid();
    // In the child before it runs the program: killed when the test process ends, and
    // gone at once if that happened before the death signal was set.
    setChildProcessModifier([pai] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != pai)
            ::_exit(127);
    });
}

ProcessoFilho::~ProcessoFilho()
{
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished(30000);
    }
}

void ProcessoFilho::Inicia(const QString& programa, const QStringList& args, QProcessEnvironment env)
{
    env.insert(QStringLiteral("FIREBIRD_LOCK"), travas_.path());
    setProcessEnvironment(env);
    start(programa, args);
}

bool ProcessoFilho::EsperaLinha(const QByteArray& inicio, int limiteMs)
{
    const QDeadlineTimer prazo(limiteMs);
    for (;;) {
        const QByteArray lido = peek(bytesAvailable());
        if (lido.startsWith(inicio) || lido.contains('\n' + inicio))
            return true;
        if (state() == QProcess::NotRunning || prazo.hasExpired())
            return false;
        if (state() == QProcess::Starting)
            waitForStarted(int(qMin<qint64>(prazo.remainingTime(), 1000)));
        else
            waitForReadyRead(int(qMin<qint64>(prazo.remainingTime(), 1000)));
    }
}
