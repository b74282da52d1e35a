#include "platform/PageReport.h"
#include "platform/Modal.h"
#include "support/TestRegistry.h"

#include <QPrintPreviewDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// The text of each page of a PDF, as pdftotext reads it.
QStringList Paginas(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

void Exemplo(PageReport& r, int linhas)
{
    r.Cabecalho(QStringLiteral("EMPRESA: BAR DO ZÉ"));
    r.Colunas({{QStringLiteral("CODIGO"), 20}, {QStringLiteral("DESCRIÇÃO"), 60}, {QStringLiteral("VALOR"), 20, Qt::AlignRight}});
    r.Grupo(QStringLiteral("GRUPO PIZZAS"));
    for (int i = 1; i <= linhas; ++i)
        r.Linha({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO %1").arg(i),
                 QStringLiteral("%1,00").arg(i)});
    r.Total(QStringLiteral("TOTAL GERAL"), QStringLiteral("1.234,50"));
    r.Texto(QStringLiteral("Receita"), Qt::AlignLeft, 0, true, 4);
}

}  // namespace

class TestPageReport : public QObject {
    Q_OBJECT
private slots:
    void twoPagePdfRepeatsHeaderAndCaptions()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        PageReport r(QStringLiteral("RELATÓRIO DE KITS"), PageReport::Papel::Carta);
        Exemplo(r, 70);
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        QString erro;
        QVERIFY2(r.SalvaPdf(pdf, &erro), qPrintable(erro));
        const QStringList paginas = Paginas(pdf);
        QCOMPARE(paginas.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString& p = paginas[i];
            QVERIFY(p.contains(QStringLiteral("RELATÓRIO DE KITS")));
            QVERIFY(p.contains(QStringLiteral("EMPRESA: BAR DO ZÉ")));
            QVERIFY(p.contains(QStringLiteral("DESCRIÇÃO")));
            QVERIFY(p.contains(QStringLiteral("Página %1 de 2").arg(i + 1)));
        }
        QVERIFY(paginas[0].contains(QStringLiteral("GRUPO PIZZAS")));
        QVERIFY(paginas[0].contains(QRegularExpression(QStringLiteral("000001 +PRODUTO 1 +1,00"))));
        QVERIFY(paginas[1].contains(QRegularExpression(QStringLiteral("000070 +PRODUTO 70 +70,00"))));
        QVERIFY(paginas[1].contains(QRegularExpression(QStringLiteral("TOTAL GERAL +1.234,50"))));
        QVERIFY(paginas[1].contains(QStringLiteral("Receita")));
        // Every row is printed once.
        QCOMPARE(paginas.join(QString()).count(QStringLiteral("PRODUTO 35 ")), 1);
    }

    void unwritablePdfIsReported()
    {
        PageReport r(QStringLiteral("X"));
        Exemplo(r, 1);
        QString erro;
        QVERIFY(!r.SalvaPdf(QStringLiteral("/nonexistent-folder/x/r.pdf"), &erro));
        QVERIFY(erro.contains(QStringLiteral("r.pdf")));
    }

    void previewGoesThroughTheModalRunner()
    {
        PageReport r(QStringLiteral("FICHA"));
        Exemplo(r, 3);
        QString titulo;
        Modal::Override o([&](QDialog& d) {
            titulo = d.windowTitle();
            return qobject_cast<QPrintPreviewDialog*>(&d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        r.Visualiza();
        QCOMPARE(o.calls, 1);
        QCOMPARE(titulo, QString("FICHA"));
        QVERIFY(r.TextoPlano().contains(QStringLiteral("PRODUTO 3")));
    }
};

KESTROM_TEST(TestPageReport)
#include "TestPageReport.moc"
