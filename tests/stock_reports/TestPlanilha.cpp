#include "foundation/Logon.h"
#include "platform/Decimal.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "stock_reports/EstoqueTeste.h"
#include "stock_reports/FormExpExcel.h"
#include "stock_reports/Planilha.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>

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
        QTemporaryDir dir;
        const QString arquivo = Planilha::NovoArquivo(dir.path(), "Produtos", QDate(2026, 12, 14));
        QCOMPARE(arquivo, dir.filePath("Produtos 14-12-2026.xlsx"));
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

    // The workbook lands in the program's folder under the list's name and the day;
    // a second export of the day keeps the first and counts; the message names the
    // file whenever no program opens it; a folder picked in the window is used.
    void nomePastaEContador()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        const QString dia = Relogio::Hoje().toString("dd-MM-yyyy");
        const QString bares = fx.Root() + "/bares/";
        Planilha::Abrir = [](const QString&) { return false; };
        Dialogs::Script s;
        TFormExpExcel w;
        QCOMPARE(QDir::fromNativeSeparators(w.Pasta->text()), fx.Root() + "/bares");
        w.BitBtn4->click();
        w.BitBtn4->click();
        QTemporaryDir outra;
        Modal::Override escolhe([&](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            f->setDirectory(outra.path());
            f->selectFile(outra.path());
            return int(QDialog::Accepted);
        });
        w.SpeedButtonPasta->click();
        QCOMPARE(escolhe.calls, 1);
        w.BitBtn1->click();
        Planilha::Abrir = nullptr;
        const QStringList arquivos{bares + "Clientes " + dia + ".xlsx", bares + "Clientes " + dia + " (2).xlsx",
                                   outra.filePath("Produtos " + dia + ".xlsx")};
        QStringList mensagens;
        for (const QString& a : arquivos) {
            QVERIFY2(QFile::exists(a), qPrintable(a));
            mensagens << TFormExpExcel::MensagemGravada(a);
        }
        QCOMPARE(s.Notices(), mensagens);
        QVERIFY(mensagens[0].contains("A planilha foi gravada em: " + bares));
        QCOMPARE(Celulas(arquivos[0]).mid(0, 2), QStringList({"A1=CODIGO", "B1=NOME"}));
        QCOMPARE(Celulas(arquivos[0]), Celulas(arquivos[1]));
    }

    // A spreadsheet program on the PATH is run on the file itself, in the file's own
    // folder, and its failure is told as such (its exit code and last words); without
    // one the desktop's opener is asked, and one that finds no program (or no opener
    // at all) counts as no program found.
    void abridorDaArea_data()
    {
        QTest::addColumn<QString>("planilha");  // the fake libreoffice's script, none when empty
        QTest::addColumn<QString>("abridor");   // the fake xdg-open's script, none when empty
        QTest::addColumn<bool>("aberto");
        QTest::addColumn<QString>("falha");
        const QString falhou = "echo 'javaldx: Could not find a Java Runtime' >&2\n"
                               "echo 'Failed to open display' >&2\nexit 81";
        QTest::newRow("opener: program found") << "" << "exit 0" << true << "";
        QTest::newRow("opener: no program for the file") << "" << "exit 3" << false << "";
        QTest::newRow("no program, no opener") << "" << "" << false << "";
        QTest::newRow("spreadsheet program opens it") << "exit 0" << "exit 3" << true << "";
        QTest::newRow("spreadsheet program fails")
            << falhou << "exit 0" << false
            << "libreoffice terminou com o código 81:\njavaldx: Could not find a Java Runtime\nFailed to open display";
        QTest::newRow("spreadsheet program killed") << "kill -9 $$" << "exit 0" << false
                                                     << "libreoffice terminou de forma anormal";
    }
    void abridorDaArea()
    {
        QFETCH(QString, planilha);
        QFETCH(QString, abridor);
        QFETCH(bool, aberto);
        QFETCH(QString, falha);
        QTemporaryDir bin, pasta;
        // Each fake notes the folder it ran in; a lock file would land there.
        const auto escreve = [&](const QString& nome, const QString& script) {
            if (script.isEmpty())
                return;
            QFile f(bin.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(("#!/bin/sh\npwd > \"$0.pasta\"\n" + script + "\n").toUtf8());
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        };
        escreve("libreoffice", planilha);
        escreve("xdg-open", abridor);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        std::optional<QString> naoAbriu;
        const QPointer<QProcess> p =
            Planilha::AbreArquivo(pasta.filePath("Clientes.xlsx"), [&](const QString& f) { naoAbriu = f; });
        qputenv("PATH", path);
        QTRY_VERIFY_WITH_TIMEOUT(p.isNull(), 30000);  // the program ended (or never started)
        QCOMPARE(!naoAbriu, aberto);
        QCOMPARE(naoAbriu.value_or(QString()), falha);
        const QString rodou = !planilha.isEmpty() ? "libreoffice" : !abridor.isEmpty() ? "xdg-open" : "";
        if (!rodou.isEmpty()) {
            QFile f(bin.filePath(rodou + ".pasta"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QFileInfo(QString::fromLocal8Bit(f.readAll().trimmed())).canonicalFilePath(),
                     QFileInfo(pasta.path()).canonicalFilePath());
        }
    }

    // Through the window: a program that was found and failed is not "no program".
    void programaQueFalhaDizOQue()
    {
        DB_FIXTURE(fx);
        QTemporaryDir bin;
        QFile f(bin.filePath("libreoffice"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho 'Failed to open display' >&2\nexit 1\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        Dialogs::Script s;
        TFormExpExcel w;
        w.BitBtn2Click();
        qputenv("PATH", path);
        QTRY_COMPARE_WITH_TIMEOUT(s.Notices().size(), 1, 30000);
        QCOMPARE(s.Notices().first(),
                 "O programa de planilhas não abriu o arquivo: libreoffice terminou com o código 1:\n"
                 "Failed to open display\nA planilha foi gravada em: "
                     + QDir::toNativeSeparators(w.UltimoArquivo));
        QFile::remove(w.UltimoArquivo);
    }
};
KESTROM_DB_TEST(TestPlanilha)

#include "TestPlanilha.moc"
