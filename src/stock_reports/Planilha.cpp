#include "stock_reports/Planilha.h"

#include "platform/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QProcess>
#include <QStandardPaths>

#include <xlsxwriter.h>

namespace Planilha {

QString TextoCampo(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::FromVariant(v).FormatTrim().replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        if (v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().FormatTrim().replace(QLatin1Char('.'), QLatin1Char(','));
        return v.toString();
    }
}

namespace {
// A field's cell: a Decimal for a number column, else its text (TextoCampo).
QVariant Celula(const QVariant& v, bool numero)
{
    if (v.isNull())
        return {};
    if (numero || v.userType() == qMetaTypeId<Decimal>())
        return QVariant::fromValue(Decimal::FromVariant(v));
    return TextoCampo(v);
}


// Columns whose values are numbers: the driver names their type even where it
// hands exact decimals over as text.
bool ColunaNumerica(const QSqlField& f)
{
    switch (f.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

}  // namespace

Tabela LeConsulta(QSqlQuery& q, const std::function<QString(const QString&)>& primeiraColuna,
                  const std::function<void(int, int)>& porLinha)
{
    Tabela t;
    const QSqlRecord r = q.record();
    QList<bool> numero;
    for (int i = 0; i < r.count(); ++i) {
        numero << ColunaNumerica(r.field(i));
        if (!r.fieldName(i).isEmpty())
            t.cabecalho << r.fieldName(i).toUpper();
    }
    while (q.next()) {
        QVariantList linha;
        for (int i = 0; i < r.count(); ++i)
            linha << Celula(q.value(i), numero[i]);
        if (primeiraColuna && !linha.isEmpty())
            linha[0] = primeiraColuna(TextoCampo(q.value(0)));
        t.linhas << linha;
    }
    if (porLinha)
        for (int i = 0; i < t.linhas.size(); ++i)
            porLinha(i + 1, int(t.linhas.size()));
    return t;
}

bool Grava(const QString& caminho, const Tabela& t, QString* erro)
{
    const QByteArray nome = QFile::encodeName(caminho);
    lxw_workbook* wb = workbook_new(nome.constData());
    if (!wb) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar o arquivo ") + caminho;
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // write_string never reads the text as a formula or a number.
    auto celula = [&](int linha, int coluna, const QVariant& v) {
        if (v.userType() == qMetaTypeId<Decimal>()) {
            worksheet_write_number(ws, lxw_row_t(linha), lxw_col_t(coluna), v.value<Decimal>().ToDouble(), nullptr);
            return;
        }
        const QString texto = v.toString();
        if (texto.isEmpty())
            return;
        worksheet_write_string(ws, lxw_row_t(linha), lxw_col_t(coluna), texto.toUtf8().constData(), nullptr);
    };
    for (int c = 0; c < t.cabecalho.size(); ++c)
        celula(0, c, t.cabecalho[c]);
    for (int l = 0; l < t.linhas.size(); ++l)
        for (int c = 0; c < t.linhas[l].size(); ++c)
            celula(l + 1, c, t.linhas[l][c]);
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") +
                    QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

QString NomeArquivo(const QString& lista, const QDate& dia, int vez)
{
    const QString base = lista + u' ' + dia.toString(QStringLiteral("dd-MM-yyyy"));
    return vez <= 1 ? base + QStringLiteral(".xlsx") : QStringLiteral("%1 (%2).xlsx").arg(base).arg(vez);
}

QString NovoArquivo(const QString& pasta, const QString& lista, const QDate& dia, QString* erro)
{
    const QDir dir(pasta);
    if (!dir.mkpath(QStringLiteral("."))) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(pasta);
        return {};
    }
    for (int vez = 1; vez < 1000; ++vez) {
        // Created only when absent: an earlier export of the day is never written over.
        QFile f(dir.filePath(NomeArquivo(lista, dia, vez)));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Registers carry customers' documents and phones.
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return f.fileName();
        }
        if (!f.exists()) {
            if (erro)
                *erro = QStringLiteral("Não foi possível criar o arquivo ") + QDir::toNativeSeparators(f.fileName()) +
                        QStringLiteral(": ") + f.errorString();
            return {};
        }
    }
    if (erro)
        *erro = QStringLiteral("Há exportações demais deste dia na pasta ") + QDir::toNativeSeparators(pasta);
    return {};
}

QStringList ProgramasPlanilha()
{
    return {QStringLiteral("libreoffice"), QStringLiteral("soffice"), QStringLiteral("localc"),
            QStringLiteral("gnumeric")};
}

namespace {

// The last lines a failed program wrote, for the message that says what failed.
QString UltimasLinhas(QProcess* p)
{
    QStringList linhas = QString::fromLocal8Bit(p->readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    for (QString& l : linhas)
        l = l.trimmed();
    linhas.removeAll(QString());
    return linhas.mid(std::max<qsizetype>(0, linhas.size() - 3)).join(u'\n');
}

}  // namespace

QProcess* AbreArquivo(const QString& caminho, std::function<void(const QString& falha)> naoAbriu)
{
    if (Abrir) {
        if (!Abrir(caminho))
            naoAbriu(QString());
        return nullptr;
    }
    // A spreadsheet program run on the file itself tells its own failure; the
    // desktop's opener answers "no program" for one that started and failed.
    QString programa;
    for (const QString& nome : ProgramasPlanilha())
        if (programa = QStandardPaths::findExecutable(nome); !programa.isEmpty())
            break;
    const bool direto = !programa.isEmpty();
    if (!direto)
        programa = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (programa.isEmpty()) {
        naoAbriu(QString());
        return nullptr;
    }
    const QString nome = QFileInfo(programa).fileName();
    // Qt's desktop opener only starts xdg-open and reports success whether or not
    // a program took the file; the exit tells. The program may run long: waiting
    // for it froze the window.
    // Owned by nobody: a process object freed with the application would kill the
    // spreadsheet still open in front of the owner when the till program ends.
    auto* p = new QProcess;
    p->setWorkingDirectory(QFileInfo(caminho).absolutePath());
    p->setStandardOutputFile(QProcess::nullDevice());
    if (!direto)
        p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, naoAbriu, direto, nome](int codigo, QProcess::ExitStatus estado) {
        p->deleteLater();
        if (estado == QProcess::NormalExit && codigo == 0)
            return;
        if (!direto) {
            naoAbriu(QString());
            return;
        }
        QString falha = estado == QProcess::NormalExit
                            ? QStringLiteral("%1 terminou com o código %2").arg(nome).arg(codigo)
                            : QStringLiteral("%1 terminou de forma anormal").arg(nome);
        if (const QString escrito = UltimasLinhas(p); !escrito.isEmpty())
            falha += QStringLiteral(":\n") + escrito;
        naoAbriu(falha);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, naoAbriu, direto, nome](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        p->deleteLater();
        naoAbriu(direto ? QStringLiteral("%1 não pôde ser iniciado: %2").arg(nome, p->errorString()) : QString());
    });
    p->start(programa, {caminho});
    return p;
}

}  // namespace Planilha
