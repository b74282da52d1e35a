/*
 * Each function maps the name with Paths::Map and hands the file to TextFile; the readers add line
 * picking and whole-number parsing on top of LeConfigLinhas.
 */
#include "foundation/Config.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

QString CaminhoConfig(const QString& arquivo)
{
    return Paths::Map(arquivo);
}

QStringList LeConfigLinhas(const QString& arquivo)
{
    return TextFile::ReadLines(CaminhoConfig(arquivo));
}

bool ExisteConfig(const QString& arquivo)
{
    return TextFile::Exists(CaminhoConfig(arquivo));
}

QString LeConfig(const QString& arquivo, int linha)
{
    const QStringList linhas = LeConfigLinhas(arquivo);
    // A negative or past-the-end line gives a null string.
    return linha >= 0 && linha < linhas.size() ? linhas[linha] : QString();
}

std::optional<int> Inteiro(const QString& texto)
{
    bool ok = false;
    // Blanks around the text are trimmed first: " 12 " gives 12, while "12a" or "" give nullopt.
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

int LeConfigInteiro(const QString& arquivo, int linha, int padrao)
{
    return Inteiro(LeConfig(arquivo, linha)).value_or(padrao);
}

bool GravaConfig(const QString& arquivo, const QStringList& valores, QString* erro)
{
    return TextFile::WriteLines(CaminhoConfig(arquivo), valores, erro);
}

// Same path as GravaConfig, but written through WriteLinesQuick.
bool GravaContador(const QString& arquivo, const QStringList& valores, QString* erro)
{
    return TextFile::WriteLinesQuick(CaminhoConfig(arquivo), valores, erro);
}
