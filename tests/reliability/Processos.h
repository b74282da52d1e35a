#pragma once
// Second terminals as processes of their own, for the reliability tests.
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace Confiabilidade {

// This test executable started again to run the test class `classe` (a second
// terminal), with these variables added to its environment.
inline std::unique_ptr<QProcess> OutroProcesso(const QString& classe, const QMap<QString, QString>& variaveis)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
        if (!it.value().isEmpty())
            env.insert(it.key(), it.value());
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {classe});
    return p;
}

// What a terminal printed, one line per action, once it has ended.
inline QStringList Saida(QProcess& p)
{
    p.waitForFinished(120000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace Confiabilidade
