#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// A process a test starts, and may kill or signal. It has a Firebird lock folder of
// its own: a process killed while it holds a mutex of its folder's shared memory
// leaves every other process of that folder waiting for ever, so neither the test
// nor any other process shares one with it, and the test reads a file after a kill
// through its own folder, which nothing killed used. It never outlives the test
// process (a test ended on its time-out leaves nothing running), and its standard
// channels are the test's pipes, never the test runner's.
class ProcessoFilho : public QProcess {
public:
    ProcessoFilho();
    // Kills the process if it still runs, then removes its folder.
    ~ProcessoFilho() override;

    // Starts `programa` with `env` and FIREBIRD_LOCK set to the folder of its own.
    void Inicia(const QString& programa, const QStringList& args,
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment());
    QString PastaDeTravas() const { return travas_.path(); }

    // Waits at most `limiteMs` for a line of standard output that starts with
    // `inicio`, leaving what it read to be read again; false when the process ended
    // or the time ran out first.
    bool EsperaLinha(const QByteArray& inicio, int limiteMs);

private:
    QTemporaryDir travas_;
};
