// Runs one registered test class (argv[1]) or, without an argument, all of them.
#include "foundation/Senhas.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test has a lock folder of its own (tests/CMakeLists.txt); the engine does
    // not make a missing one.
    if (const QString travas = qEnvironmentVariable("FIREBIRD_LOCK"); !travas.isEmpty())
        QDir().mkpath(travas);
    QApplication app(argc, argv);
    app.setApplicationName("kestrom-tests");
    // Passwords are hashed and checked as the program does, at the library's least
    // cost: a login at the interactive cost takes a tenth of a second of a core.
    Senhas::CustoMinimoParaTestes custo;
    int failures = 0;
    QStringList rest;
    QString only;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (only.isEmpty() && !a.startsWith('-'))
            only = a;
        else
            rest << a;
    }
    bool ran = false;
    for (auto& [name, factory] : TestRegistry::All()) {
        if (!only.isEmpty() && only != QString::fromStdString(name))
            continue;
        ran = true;
        auto obj = factory();
        QStringList args{QString::fromLocal8Bit(argv[0])};
        args << rest;
        failures += QTest::qExec(obj.get(), args);
    }
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
