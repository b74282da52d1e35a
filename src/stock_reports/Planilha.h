#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QProcess;

class QSqlQuery;

// A register copied into a workbook: a header row with the column names, then one
// row per record. A numeric column's values are number cells (a spreadsheet sums
// them); everything else is a text cell, never read as a formula ("=1+1" stays text).
namespace Planilha {

struct Tabela {
    QStringList cabecalho;
    // Per cell: a Decimal for a number cell, a QString for a text cell; an empty
    // text or a null value leaves the cell empty.
    QList<QVariantList> linhas;
};

// A field's text as the local settings write it: dates dd/mm/yyyy, numbers with a
// decimal comma, empty for null.
QString TextoCampo(const QVariant& v);

// Every record of an open query; `primeiraColuna` rewrites column 1's text (the
// product export writes "Cod:" + code); `porLinha(recNo, total)` after each record.
Tabela LeConsulta(QSqlQuery& q, const std::function<QString(const QString&)>& primeiraColuna = {},
                  const std::function<void(int, int)>& porLinha = {});

// Writes the table as the first sheet of a new .xlsx at `caminho`. False and an error text on failure.
bool Grava(const QString& caminho, const Tabela& t, QString* erro = nullptr);

// The name of an export: the list's name and the day, "Clientes 14-12-2026.xlsx".
QString NomeArquivo(const QString& lista, const QDate& dia, int vez = 1);
// A new, empty file of that name in `pasta` (created when missing), only this user
// may read it; an earlier export of the same day is kept and the name takes a
// counter: "Clientes 14-12-2026 (2).xlsx". Empty, with the reason, on failure.
QString NovoArquivo(const QString& pasta, const QString& lista, const QDate& dia, QString* erro = nullptr);

// Opens the file with a spreadsheet program without waiting for it: the first of
// ProgramasPlanilha found on the PATH, else the desktop's opener (xdg-open). Either
// runs in the file's own folder, so whatever it leaves beside its working folder
// (a lock file) lands beside the file. `naoAbriu(falha)` runs when it did not open
// the file, at once or when the program ends: `falha` empty when no program was
// found, else what failed ("libreoffice terminou com o código 1" and the last lines
// it wrote). Answers the process while it runs, else null.
// Abrir, when set, replaces the opener (tests): false means not opened.
inline std::function<bool(const QString&)> Abrir;
QProcess* AbreArquivo(const QString& caminho, std::function<void(const QString& falha)> naoAbriu);
// The spreadsheet programs looked for, in order.
QStringList ProgramasPlanilha();

}  // namespace Planilha
