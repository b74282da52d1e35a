/*
 * Starts a private Xvfb server, learns from its standard output which display number it took, and
 * stops it when the object dies; it also builds the environment a program under test runs in, on
 * that display or offscreen.
 */
#include "support/Xvfb.h"

#include "support/DbFixture.h"

#include <QElapsedTimer>

Xvfb::Xvfb()
{
    // The server writes the display number it found free to the descriptor given.
    processo.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                            QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    if (!processo.waitForStarted())
        return;
    QElapsedTimer t;
    t.start();
    QByteArray lido;
    // Reads in 200 ms slices until a whole line has come, giving up after 20 s or when the server
    // exits; pieces of the number split across reads are joined in lido.
    while (!lido.contains('\n') && t.elapsed() < 20000 && processo.state() == QProcess::Running) {
        processo.waitForReadyRead(200);
        lido += processo.readAllStandardOutput();
    }
    bool ok = false;
    // On an unreadable answer tela stays empty, which is how callers see that no server started.
    const int n = lido.trimmed().toInt(&ok);
    if (ok)
        tela = u':' + QString::number(n);
}

Xvfb::~Xvfb()
{
    if (processo.state() == QProcess::NotRunning)
        return;
    // Asks the server to end first and kills it only if it is still up after 5 s.
    processo.terminate();
    if (!processo.waitForFinished(5000)) {
        processo.kill();
        processo.waitForFinished();
    }
}

QProcessEnvironment AmbientePrograma(const QString& raiz, bool servidor, const QString& tela)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTROM_ROOT"), raiz);
    if (tela.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), tela);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    // The server the tests reach ("host:" before the file's path), not whatever
    // listens on the default port.
    if (servidor)
        env.insert(QStringLiteral("KESTROM_SERVER"), DbFixture::BancoPara(QString()).chopped(1));
    else
        env.remove(QStringLiteral("KESTROM_SERVER"));
    return env;
}
