/*
 * Tests the minimum-consumption window and the pre-bill window, which read and write
 * Consumacao.INI and fechasim.INI. Each row starts from a fresh RootFixture and may write a file
 * there. It then opens the window, checks the value shown, types or sets a new value and clicks
 * BitBtn1. Dialogs::Script collects any notices. Each row then checks the notices, the dialog
 * result, the single stored line (read back through LeConfigLinhas) and what the readers
 * ConsumacaoMinima and PreContaObrigatoria return after the write.
 */
#include "closing/FormConsumacao.h"
#include "closing/FormFechasim.h"
#include "foundation/Config.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The minimum consumption and pre-bill requirement windows and their files.
class TestFechamentoConfig : public QObject {
    Q_OBJECT
private slots:
    void consumacao_data()
    {
        QTest::addColumn<QStringList>("arquivo");  // {} : no file
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("digitado");     // keys typed after clearing the field
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<int>("minimoMilesimos");  // what the readers take after the write
        QTest::addColumn<QString>("recusa");       // the notice of a refused value (window stays open)
        // With no file the field shows 0, and a cleared field confirmed empty stores "0", which
        // the reader takes as 0 thousandths.
        QTest::newRow("no file, empty confirmed") << QStringList{} << "0" << "" << "0" << 0 << "";
        QTest::newRow("stored value shown") << QStringList{"12,5"} << "12,5" << "30" << "30" << 30000 << "";
        // A point typed as the decimal mark is stored with a comma: "12.5" becomes "12,5", read as
        // 12500 thousandths (12.5 × 1000).
        QTest::newRow("point typed stored as comma") << QStringList{"0"} << "0" << "12.5" << "12,5" << 12500 << "";
        // A stored value with a thousands point is shown exactly as stored; the empty field
        // confirmed then overwrites it with "0".
        QTest::newRow("stored thousands read") << QStringList{"1.234,56"} << "1.234,56" << "" << "0" << 0 << "";
        // A word no longer stores 0 and quietly stops charging the minimum.
        QTest::newRow("no number refused, file kept")
            << QStringList{"abc"} << "0" << "x1" << "abc" << 0 << "  O campo \"Valor\" precisa ser um número: x1  ";
        // Refused rows keep the old "20" both in the file and in the reader, as 20000 thousandths.
        QTest::newRow("negative refused") << QStringList{"20"} << "20" << "-5" << "20" << 20000
                                          << "  O campo \"Valor\" não aceita valor negativo  ";
        // Three decimal places are more than the two the field accepts, so "1,234" is refused
        // although it is a valid number.
        QTest::newRow("below a cent refused") << QStringList{"20"} << "20" << "1,234" << "20" << 20000
                                              << "  O campo \"Valor\" aceita no máximo 2 casas decimais  ";
    }
    void consumacao()
    {
        QFETCH(QStringList, arquivo);
        QFETCH(QString, mostrado);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QFETCH(int, minimoMilesimos);
        QFETCH(QString, recusa);
        // A new fixture per row keeps one row's file from leaking into the next.
        RootFixture root;
        if (!arquivo.isEmpty())
            root.Write("bares/Consumacao.INI", arquivo);
        Dialogs::Script script;
        TFormConsumacao f;
        QCOMPARE(f.Edit1->text(), mostrado);
        // Clearing first makes the typed keys replace the shown value instead of being appended to
        // it.
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, digitado);
        f.BitBtn1->click();
        // An accepted value must raise no notice at all; a refused one raises exactly the row's
        // text.
        QCOMPARE(script.Notices(), recusa.isEmpty() ? QStringList{} : QStringList{recusa});
        // A refused value leaves the window unaccepted, so its result stays Rejected.
        QCOMPARE(f.result(), int(recusa.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        // The file always holds exactly one line, the row's expected stored text.
        QCOMPARE(LeConfigLinhas("Consumacao.INI"), QStringList{gravado});
        // FromMilli takes thousandths, so 30000 compares as 30.
        QCOMPARE(ConsumacaoMinima(), Decimal::FromMilli(minimoMilesimos));
    }

    // The write refuses a fraction of a cent by itself, whatever road reaches it.
    void consumacaoGravadaEmCentavos()
    {
        RootFixture root;
        root.Write("bares/Consumacao.INI", {"20"});
        // Called with no window, the write returns the same notice text and leaves the stored "20"
        // as it was.
        QCOMPARE(GravaConsumacao("1,234"), QString("  O campo \"Valor\" aceita no máximo 2 casas decimais  "));
        QCOMPARE(LeConfigLinhas("Consumacao.INI"), QStringList{"20"});
    }

    void fechasim_data()
    {
        QTest::addColumn<QStringList>("arquivo");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<bool>("exigidaAntes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        // With no file the reader says the pre-bill is required, and the window shows and stores
        // "S".
        QTest::newRow("no file: required") << QStringList{} << "S" << true << "S" << "S";
        // A stored " S " is trimmed for display, and the reader still reads it as required.
        QTest::newRow("S with blanks") << QStringList{" S "} << "S" << true << "N" << "N";
        QTest::newRow("N shows N") << QStringList{"N"} << "N" << false << "N" << "N";
        // The typed " N " is trimmed before it is written, so the file holds "N" and the
        // requirement is off.
        QTest::newRow("N with blanks turns it off") << QStringList{"S"} << "S" << true << " N " << "N";
    }
    void fechasim()
    {
        QFETCH(QStringList, arquivo);
        QFETCH(QString, mostrado);
        QFETCH(bool, exigidaAntes);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        RootFixture root;
        if (!arquivo.isEmpty())
            root.Write("bares/fechasim.INI", arquivo);
        // The reader is checked before the window exists, so its answer comes from the file alone.
        QCOMPARE(PreContaObrigatoria(), exigidaAntes);
        TFormFechasim f;
        QCOMPARE(f.Edit1->text(), mostrado);
        // setText puts the value straight in, so the surrounding blanks reach the confirm.
        f.Edit1->setText(digitado);
        f.BitBtn1->click();
        // The file is written as "fechasim.INI" but read back as "fechasim.ini"; the directory
        // check below confirms that both names refer to one file.
        QCOMPARE(LeConfigLinhas("fechasim.ini"), QStringList{gravado});
        QCOMPARE(PreContaObrigatoria(), gravado == "S");
        // One file whatever the case of its name.
        QCOMPARE(QDir(root.Root() + "/bares").entryList({"fechasim.*"}, QDir::Files, QDir::IgnoreCase).size(), 1);
    }

    // Typed over the preset, a letter replaces it ("n" is "N", never "SN"); anything
    // but S or N is refused naming the field, and the file stays as it was.
    void fechasimDigitado_data()
    {
        QTest::addColumn<QStringList>("arquivo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");  // empty: refused
        QTest::newRow("n over S") << QStringList{"S"} << "n" << "N";
        QTest::newRow("S over N") << QStringList{"N"} << "S" << "S";
        QTest::newRow("X refused") << QStringList{"S"} << "X" << "";
        QTest::newRow("blank refused") << QStringList{"N"} << "" << "";
        // A stored "X" reads as not required; a typed "X" is still refused, and the file keeps the
        // "X".
        QTest::newRow("anything else read counts as N") << QStringList{"X"} << "X" << "";
    }
    void fechasimDigitado()
    {
        QFETCH(QStringList, arquivo);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        RootFixture root;
        root.Write("bares/fechasim.INI", arquivo);
        TFormFechasim f;
        // Selecting all and pressing Backspace empties the field the way a user would before
        // typing.
        f.Edit1->selectAll();
        QTest::keyClick(f.Edit1, Qt::Key_Backspace);
        QTest::keyClicks(f.Edit1, digitado);
        Dialogs::Script s;
        f.BitBtn1->click();
        // A refused row must leave the file exactly as the fixture wrote it.
        QCOMPARE(LeConfigLinhas("fechasim.ini"), gravado.isEmpty() ? arquivo : QStringList{gravado});
        QCOMPARE(s.Notices(), gravado.isEmpty() ? QStringList{"  O campo \"Forçar imprimir\" aceita somente S ou N  "}
                                                : QStringList{});
        // After acceptance the field shows the stored form, so a typed "n" now reads "N".
        if (!gravado.isEmpty())
            QCOMPARE(f.Edit1->text(), gravado);
    }

    // The letter typed and Enter confirm at once: the default button takes Enter
    // (it only moved the focus there); a refused letter keeps the window open.
    void fechasimEnter_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("gravado");  // empty: refused, the window stays
        QTest::newRow("N Enter") << "n" << int(Qt::Key_Return) << "N";
        QTest::newRow("S keypad Enter") << "s" << int(Qt::Key_Enter) << "S";
        QTest::newRow("X Enter refused") << "x" << int(Qt::Key_Return) << "";
    }
    void fechasimEnter()
    {
        QFETCH(QString, digitado);
        QFETCH(int, tecla);
        QFETCH(QString, gravado);
        RootFixture root;
        root.Write("bares/fechasim.INI", {"S"});
        Dialogs::Script s;
        TFormFechasim f;
        // The window must be active so that the key clicks reach it; focus starts on Edit1.
        QVERIFY(AtivaJanela(f));
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        QTest::keyClicks(f.Edit1, digitado);
        // The key code travels through the data table as an int and is cast back to Qt::Key here.
        QTest::keyClick(f.Edit1, Qt::Key(tecla));
        // Acceptance hides the window, while a refusal keeps it visible for another try.
        QCOMPARE(f.isVisible(), gravado.isEmpty());
        QCOMPARE(f.result(), int(gravado.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
        // A refused letter leaves the preset "S" in the file.
        QCOMPARE(LeConfigLinhas("fechasim.ini"), QStringList{gravado.isEmpty() ? "S" : gravado});
        QCOMPARE(s.Notices(), gravado.isEmpty() ? QStringList{"  O campo \"Forçar imprimir\" aceita somente S ou N  "}
                                                : QStringList{});
    }
};

KESTROM_TEST(TestFechamentoConfig)
#include "TestFechamentoConfig.moc"
