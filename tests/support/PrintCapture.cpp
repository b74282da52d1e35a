/*
 * Runs a private CUPS scheduler for one test and captures what its print queue receives. The
 * constructor saves any CUPS_SERVER value and calls Start, which builds the folders, configuration
 * and a shell backend in a temporary folder, launches cupsd, waits for its socket, and adds the
 * queue with lpadmin. On success Start points both the environment and this process's CUPS library
 * at that socket. Output polls the file the backend appends jobs to, and the destructor stops
 * cupsd and restores the previous server.
 */
#include "support/PrintCapture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

#if __has_include(<cups/cups.h>)
#include <cups/cups.h>
#define KESTROM_TEST_CUPS 1
#endif

namespace {

// False when the file cannot be opened or is written short. Empty `perms` keeps the file's default
// permissions. The file is closed before its permissions change.
bool WriteText(const QString& path, const QByteArray& text, QFileDevice::Permissions perms = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    f.close();
    return perms == QFileDevice::Permissions{} || f.setPermissions(perms);
}

// An empty server passes null, which makes the CUPS library use its default server again.
void UseServer(const QByteArray& server)
{
#ifdef KESTROM_TEST_CUPS
    cupsSetServer(server.isEmpty() ? nullptr : server.constData());
#else
    Q_UNUSED(server);
#endif
}

}  // namespace

// The environment is saved before Start replaces CUPS_SERVER, so the destructor can restore or
// unset it.
CupsFixture::CupsFixture(const QString& queue) : dir_(QStringLiteral("/tmp/kcups-XXXXXX")), queue_(queue)
{
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    oldServer_ = qgetenv("CUPS_SERVER");
    ok_ = Start();
}

// The scheduler gets 5 s to end after terminate before it is killed. The previous server is
// restored afterwards; an empty saved value means the library default.
CupsFixture::~CupsFixture()
{
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(5000))
            cupsd_.kill();
        cupsd_.waitForFinished(2000);
    }
    if (hadServer_)
        qputenv("CUPS_SERVER", oldServer_);
    else
        qunsetenv("CUPS_SERVER");
    UseServer(oldServer_);
}

// On a timeout or a nonzero exit code, the tool's standard error goes into reason_, which Start
// then extends with the skip note.
bool CupsFixture::Run(const QStringList& args)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin", "/usr/bin", "/sbin"}), args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0) {
        reason_ = "lpadmin " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

bool CupsFixture::Start()
{
#ifndef KESTROM_TEST_CUPS
    reason_ = QStringLiteral("built without the CUPS library: print-queue test skipped");
    return false;
#else
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin", "/sbin"});
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin", "/usr/bin", "/sbin"});
    const QString daemon = QStringLiteral("/usr/lib/cups/daemon");
    if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFileInfo::exists(daemon)) {
        reason_ = QStringLiteral("cupsd or lpadmin not installed (package cups-daemon): print-queue test skipped");
        return false;
    }
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder for the private CUPS scheduler");
        return false;
    }
    const QString d = dir_.path();
    for (const char* sub : {"etc/ppd", "spool", "cache", "state", "log", "tmp", "bin/backend"})
        QDir(d).mkpath(QString::fromLatin1(sub));
    // Qt's flag value 0x7777 grants every permission to owner, user, group and other. This lets
    // the lp account, which a root run switches to, write temporary files there.
    QFile::setPermissions(d + "/tmp", QFileDevice::Permissions(0x7777));
    QFile::link(daemon, d + "/bin/daemon");
    socket_ = d + "/cups.sock";
    output_ = d + "/saida.bin";
    // Running as root changes two things: the backend's permissions, and the User/Group lp lines
    // in cups-files.conf.
    const bool root = ::geteuid() == 0;

    // The backend appends each job to the file named by its device URI.
    const QByteArray backend = "#!/bin/sh\n"
                               "if [ $# -eq 0 ]; then echo 'direct captura \"Unknown\" \"Captura\"'; exit 0; fi\n"
                               "out=\"${DEVICE_URI#captura:}\"\n"
                               "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n";
    // Under root the backend is owner-only. Otherwise everyone may read and execute it.
    const auto exec = root ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                 | QFileDevice::ExeOther;
    QByteArray files = "ServerRoot " + (d + "/etc").toUtf8() + "\nRequestRoot " + (d + "/spool").toUtf8()
                       + "\nCacheDir " + (d + "/cache").toUtf8() + "\nStateDir " + (d + "/state").toUtf8()
                       + "\nTempDir " + (d + "/tmp").toUtf8() + "\nServerBin " + (d + "/bin").toUtf8()
                       + "\nAccessLog " + (d + "/log/access_log").toUtf8() + "\nErrorLog "
                       + (d + "/log/error_log").toUtf8() + "\nPageLog " + (d + "/log/page_log").toUtf8()
                       + "\nSandboxing Relaxed\n";
    if (root)
        files += "User lp\nGroup lp\n";
    const QByteArray conf = "Listen " + socket_.toUtf8()
                            + "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    if (!WriteText(d + "/bin/backend/captura", backend, exec) || !WriteText(d + "/etc/cups-files.conf", files)
        || !WriteText(d + "/etc/cupsd.conf", conf) || !WriteText(output_, {})) {
        reason_ = QStringLiteral("could not write the private CUPS configuration");
        return false;
    }
    // 0x6666 is read and write for every class, so the backend can append whichever account it
    // runs as.
    QFile::setPermissions(output_, QFileDevice::Permissions(0x6666));

    // Its messages go to a file: a pipe of the test runner held by the scheduler or its
    // backends would keep the runner waiting after the test.
    cupsd_.setStandardErrorFile(d + "/log/stderr");
    cupsd_.start(cupsd, {"-f", "-c", d + "/etc/cupsd.conf", "-s", d + "/etc/cups-files.conf"});
    if (!cupsd_.waitForStarted(5000)) {
        reason_ = QStringLiteral("cupsd did not start: print-queue test skipped");
        return false;
    }
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms for up to 10 s, and stops early if cupsd exits without creating the
    // socket.
    while (!QFileInfo::exists(socket_) && cupsd_.state() == QProcess::Running && t.elapsed() < 10000)
        QThread::msleep(20);
    if (!QFileInfo::exists(socket_)) {
        reason_ = QStringLiteral("the private cupsd did not listen (see its log under %1): print-queue test skipped")
                      .arg(d);
        return false;
    }
    if (!Run({"-h", socket_, "-p", queue_, "-E", "-v", "captura:" + output_}) || !Run({"-h", socket_, "-d", queue_})) {
        reason_ += QStringLiteral(": print-queue test skipped");
        return false;
    }
    // The environment variable serves child processes, while UseServer covers CUPS calls made by
    // this process.
    qputenv("CUPS_SERVER", socket_.toUtf8());
    UseServer(socket_.toUtf8());
    return true;
#endif
}

// The file is reopened every 50 ms. After the timeout the last read is returned even if it is
// short, and a minBytes of 0 returns after the first read.
QByteArray CupsFixture::Output(qsizetype minBytes, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    QByteArray got;
    do {
        QFile f(output_);
        if (f.open(QIODevice::ReadOnly))
            got = f.readAll();
        if (got.size() >= minBytes)
            break;
        QThread::msleep(50);
    } while (t.elapsed() < timeoutMs);
    return got;
}
