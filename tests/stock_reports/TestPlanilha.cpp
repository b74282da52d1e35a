#include "foundation/Logon.h"
#include "platform/Decimal.h"
#include "platform/Dialogs.h"
#include "stock_reports/EstoqueTeste.h"
#include "stock_reports/FormExpExcel.h"
#include "stock_reports/Planilha.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// One part of the workbook (it is a zip), read with unzip.
QString Parte(const QString& arquivo, const QString& parte)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, parte});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The sheet's cells as "A1=text" (looked up in the shared strings) or, for a
// number cell, "A1#value".
QStringList Celulas(const QString& arquivo)
{
    QStringList textos;
    static const QRegularExpression si(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
    for (const auto& m : si.globalMatch(Parte(arquivo, QStringLiteral("xl/sharedStrings.xml"))))
        textos << m.captured(1);
    QStringList celulas;
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(.*?)</c>"));
    for (const auto& m : c.globalMatch(Parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")))) {
        static const QRegularExpression v(QStringLiteral("<v>([^<]*)</v>"));
        const QString valor = v.match(m.captured(3)).captured(1);
        if (m.captured(2).contains(QStringLiteral("t=\"s\"")))
            celulas << m.captured(1) + QLatin1Char('=') + textos.value(valor.toInt());
        else if (m.captured(2).contains(QStringLiteral("t=")))
            celulas << m.captured(1) + QStringLiteral("?") + m.captured(3);
        else
            celulas << m.captured(1) + QLatin1Char('#') + valor;
    }
    return celulas;
}

}  // namespace

class TestPlanilha : public QObject {
    Q_OBJECT
private slots:
    // Texts are shared-string cells, a formula-looking text included; numbers are
    // number cells; the file is private.
    void gravaTextoENumero()
    {
        const QString arquivo = Planilha::ArquivoTemporario();
        QVERIFY(!arquivo.isEmpty());
        const QVariant oitoEMeio = QVariant::fromValue(*Decimal::Parse(u"8,5"));
        Planilha::Tabela t{{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                           {{QStringLiteral("12"), QStringLiteral("=1+1"), oitoEMeio},
                            {QStringLiteral("@SUM(A1)"), QString(), QVariant()}}};
        QString erro;
        QVERIFY2(Planilha::Grava(arquivo, t, &erro), qPrintable(erro));
        QCOMPARE(Celulas(arquivo),
                 QStringList({"A1=CODIGO", "B1=NOME", "C1=VALOR", "A2=12", "B2==1+1", "C2#8.5", "A3=@SUM(A1)"}));
        QVERIFY(!Parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<f>")));
        QCOMPARE(QFile(arquivo).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QFile::remove(arquivo);
    }

    void textoDoCampo_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("nulo") << QVariant(QMetaType::fromType<QDate>()) << QString();
        QTest::newRow("data") << QVariant(QDate(2024, 3, 5)) << QStringLiteral("05/03/2024");
        QTest::newRow("real") << QVariant(12.5) << QStringLiteral("12,5");
        QTest::newRow("inteiro") << QVariant(7) << QStringLiteral("7");
    }
    void textoDoCampo()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, texto);
        QCOMPARE(Planilha::TextoCampo(valor), texto);
    }

    // The product export through the window: header row, "Cod:" codes, opened by the desktop.
    void exportaProdutos()
    {
        DB_FIXTURE(fx);
        EstoqueTeste::Produto(QStringLiteral("000123"), QStringLiteral("=CMD|' /C calc'!A0"), 1, "2", "1.5", "10");
        EstoqueTeste::Produto(QStringLiteral("000001"), QStringLiteral("AGUA"));
        QString aberto;
        Planilha::Abrir = [&](const QString& a) { aberto = a; return true; };
        Dialogs::Script s;
        TFormExpExcel w;
        w.BitBtn1Click();
        Planilha::Abrir = nullptr;
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(aberto, w.UltimoArquivo);
        const QStringList c = Celulas(aberto);
        QCOMPARE(c.mid(0, 6), QStringList({"A1=CODIGO", "B1=NOME", "C1=VALOR", "D1=UNIDADE", "E1=CUSTO", "F1=MEDIO"}));
        QVERIFY2(c.contains(QStringLiteral("A2=Cod:000001")), qPrintable(c.join(' ')));
        QVERIFY(c.contains(QStringLiteral("A3=Cod:000123")));
        QVERIFY(c.contains(QStringLiteral("B3==CMD|' /C calc'!A0")));
        // Prices and costs are numbers a spreadsheet can sum; unit and name stay text.
        QVERIFY2(c.contains(QStringLiteral("C3#10")), qPrintable(c.join(' ')));
        QVERIFY(c.contains(QStringLiteral("E3#1.5")));
        QVERIFY(c.contains(QStringLiteral("F3#2")));
        QFile::remove(aberto);
    }

    // No spreadsheet program: the message tells where the file is; an empty register gives the header only.
    void semProgramaDizOnde()
    {
        DB_FIXTURE(fx);
        Planilha::Abrir = [](const QString&) { return false; };
        Dialogs::Script s;
        TFormExpExcel w;
        w.BitBtn2Click();
        Planilha::Abrir = nullptr;
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY(s.Notices().first().endsWith(w.UltimoArquivo));
        QCOMPARE(Celulas(w.UltimoArquivo).size(), 9);
        QFile::remove(w.UltimoArquivo);
    }
};
KESTROM_DB_TEST(TestPlanilha)

#include "TestPlanilha.moc"
