/*
 * Qt Test cases for the platform layer: exact thousandth-based Decimal parsing, rounding and
 * formatting; Portuguese texts in Qt's own file dialogs; mapping Windows-style paths under a test
 * root and writing single-byte settings files; scripted and real question boxes, modal overrides
 * and fitting windows to a screen area; and SIGTERM and SIGHUP turned into a callback. Each class
 * is registered with KESTROM_TEST and its slots run on their own. The path tests build a fresh
 * RootFixture each time. The dialog and signal tests depend on the Qt event loop turning while a
 * QTRY macro or a modal box waits.
 */
#include "platform/Application.h"
#include "platform/Decimal.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Sinais.h"
#include "platform/TextFile.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <unistd.h>

// Decimal holds a value as a whole count of thousandths, read back by Milli, so "12,5" is 12500
// and every expected number in these rows is in those units.
class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    // As the rows show, a comma is the decimal mark. A lone point is also decimal unless exactly
    // three digits follow a non-zero lead, and then it groups thousands. Groups after the first
    // must have three digits, and the first may have at most three.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("milli");
        QTest::newRow("comma") << "12,5" << true << qint64(12500);
        QTest::newRow("blanks and sign") << "  -0,25 " << true << qint64(-250);
        QTest::newRow("thousands") << "1.234,56" << true << qint64(1234560);
        // Half a thousandth rounds away from zero, so "0,0005" becomes 1.
        QTest::newRow("fourth decimal rounds") << "0,0005" << true << qint64(1);
        QTest::newRow("lone dot is the decimal mark") << "12.5" << true << qint64(12500);
        QTest::newRow("dot with comma is a thousands group") << "1.234,5" << true << qint64(1234500);
        // Three digits after a lone point are thousands, as a Brazilian reads them.
        QTest::newRow("point before three digits is thousands") << "1.234" << true << qint64(1234000);
        // Minus 12345678 units is -12345678000 thousandths.
        QTest::newRow("several thousands groups") << "-12.345.678" << true << qint64(-12345678000);
        QTest::newRow("zero before the point is no group") << "0.455" << true << qint64(455);
        // Four digits cannot be a thousands group, so the point is decimal and 1.2345 rounds to
        // 1.235, which is 1235.
        QTest::newRow("four digits after the point") << "1.2345" << true << qint64(1235);
        QTest::newRow("two dots") << "1.234.5" << false << qint64(0);
        QTest::newRow("groups of three") << "-12.345.678,9" << true << qint64(-12345678900);
        // A group of only two digits ("23") makes the whole text invalid.
        QTest::newRow("misplaced group") << "1.23,45" << false << qint64(0);
        QTest::newRow("long first group") << "1234.567,8" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, milli);
        // Parse yields an optional; Milli is compared only when a value was expected.
        const auto d = Decimal::Parse(text);
        QCOMPARE(d.has_value(), ok);
        if (ok)
            QCOMPARE(d->Milli(), milli);
    }

    void arithmeticIsExact()
    {
        // 0.1 added a thousand times is exactly 100; doubles drift.
        Decimal s;
        for (int i = 0; i < 1000; ++i)
            s += *Decimal::ParseSql(u"0.1");
        QCOMPARE(s.ToSql(), QString("100.000"));
        // 0.333 × 3 stays 0.999; nothing rounds it up to 1.
        QCOMPARE((*Decimal::ParseSql(u"0.333") * Decimal::FromInt(3)).ToSql(), QString("0.999"));
        // Format rounds half away from zero on both signs and writes a decimal comma.
        QCOMPARE((*Decimal::ParseSql(u"2.675")).Format(2), QString("2,68"));
        QCOMPARE((*Decimal::ParseSql(u"-2.675")).Format(2), QString("-2,68"));
        // Products round to thousandths: 1.5 × 0.333 = 0.4995 becomes 0.500.
        QCOMPARE((*Decimal::ParseSql(u"1.5") * *Decimal::ParseSql(u"0.333")).ToSql(), QString("0.500"));
        QCOMPARE((Decimal::FromInt(10) / Decimal::FromInt(3)).ToSql(), QString("3.333"));
        // Dividing by a default (zero) Decimal gives zero rather than failing.
        QCOMPARE((Decimal::FromInt(1) / Decimal{}).ToSql(), QString("0.000"));
        // The float nearest 0.285 is not exactly 0.285, yet FromDouble still gives 0.285.
        QCOMPARE(Decimal::FromDouble(0.285f).ToSql(), QString("0.285"));
        // FormatTrim drops trailing zeros, and drops the comma as well when no decimals remain.
        QCOMPARE((*Decimal::ParseSql(u"2.500")).FormatTrim(), QString("2,5"));
        QCOMPARE(Decimal::FromInt(2).FormatTrim(), QString("2"));
    }

    // A line value rounds the exact product once: rounding to thousandths first
    // carries a fourth decimal of 5 up into the cents.
    void lineValue_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("value");
        // 0.455 × 21.90 = 9.9645 rounds once to 9.96. Rounding to 9.965 first would give 9.97.
        QTest::newRow("9,9645") << "0.455" << "21.90" << "9.960";
        QTest::newRow("x,4449") << "0.115" << "21.26" << "2.440";
        // 0.106 × 32.50 = 3.445, a cent half, which rounds up to 3.45.
        QTest::newRow("x,4450") << "0.106" << "32.50" << "3.450";
        QTest::newRow("x,4499") << "0.105" << "42.38" << "4.450";
        QTest::newRow("x,4500") << "0.115" << "30.00" << "3.450";
        QTest::newRow("negative x,4450") << "-0.106" << "32.50" << "-3.450";
        QTest::newRow("negative 9,9645") << "-0.455" << "21.90" << "-9.960";
        QTest::newRow("whole") << "3" << "21.90" << "65.700";
        // 2 × 1.005 = 2.010: the price's third decimal reaches the product intact.
        QTest::newRow("price with thousandths") << "2" << "1.005" << "2.010";
    }
    void lineValue()
    {
        QFETCH(QString, quant);
        QFETCH(QString, price);
        QFETCH(QString, value);
        // The result keeps three decimals in ToSql, but since it is rounded to cents its third
        // decimal is zero in every row.
        QCOMPARE(Decimal::LineValue(*Decimal::ParseSql(quant), *Decimal::ParseSql(price)).ToSql(), value);
    }

    // A FLOAT or double rounds as its six-decimal text does, whatever the road:
    // halves at the sixth and the fourth decimal, both signs, the largest values,
    // and a spread of floats and doubles of every size a cost or price takes.
    void fromDoubleAsItsText()
    {
        // The reference value is the double printed to six decimals and parsed back; a text that
        // fails to parse counts as zero.
        auto texto = [](double v) { return Decimal::ParseSql(QString::number(v, 'f', 6)).value_or(Decimal{}); };
        // Fixed cases: halves at the fourth and sixth decimals, signed zero, values near 1e8 and
        // 1e15, and a tiny denormal-range value.
        QList<double> valores{1.0005f, 0.285f, 2.675, 0.0005, -0.0005, 0.0004999, 1.0 / 128, -1.0 / 128, 3.0 / 1024,
                              0.0000005, -0.0000005, 99999999.9995, -99999999.9995, 1e8, 1e8 + 0.0005, 123456789.0625,
                              1e15 + 0.5, -0.0, 0.0, 12.35f, 99.995f, 1e-300};
        // A linear congruential generator with a fixed seed, so every run checks the same 800000
        // generated values.
        quint32 x = 12345;
        auto proximo = [&] { return x = x * 1664525u + 1013904223u; };
        for (int i = 0; i < 200000; ++i) {
            // The scale is a power of ten from 1e-4 to 1e7.
            const double escala = std::pow(10.0, int(proximo() % 12) - 4);
            const double v = double(proximo()) / 4294967296.0 * escala * (proximo() % 2 ? 1 : -1);
            // Each draw adds four values: the value itself, its float rounding, and the value
            // nudged onto a fourth-decimal half and onto a sixth-decimal half.
            valores << v << double(float(v)) << std::round(v * 1e4) / 1e4 + 0.00005 << std::round(v * 1e6) / 1e6 + 5e-7;
        }
        for (const double v : valores)
            if (Decimal::FromDouble(v) != texto(v))
                QFAIL(qPrintable(QString::number(v, 'g', 17)));
        QCOMPARE(Decimal::FromDouble(1.0005f).ToSql(), QString("1.001"));
        // -1/128 = -0.0078125 rounds to -0.008.
        QCOMPARE(Decimal::FromDouble(-1.0 / 128).ToSql(), QString("-0.008"));
    }
};
KESTROM_TEST(TestDecimal)

// Qt's file dialogs ("Salvar PDF", "Abrir") in Portuguese, the file types included.
class TestTraducoes : public QObject {
    Q_OBJECT
private slots:
    void dialogosDoQt()
    {
        // The translations are installed before any dialog is built; a false return fails the test
        // at once.
        QVERIFY(App::InstalaTraducoes());
        QTemporaryDir pasta;
        // The subfolder gives the list a first row, whose type column must read "Pasta".
        QVERIFY(QDir(pasta.path()).mkdir("notas"));
        // Any of these English texts found on a tooltip, button, label or column header means that
        // string was left untranslated.
        const QStringList ingles{"Folder", "File", "Open", "&Open", "Save", "&Save", "Cancel", "Look in:",
                                 "File &name:", "Files of type:", "Name", "Size", "Type", "Date Modified", "Back",
                                 "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View"};
        // Save and open modes are checked separately because their buttons differ.
        for (const bool salvar : {true, false}) {
            QFileDialog d(nullptr, salvar ? "Salvar PDF" : "Abrir", pasta.path());
            // Qt's own widget dialog, not the native one, so its child widgets can be inspected.
            d.setOption(QFileDialog::DontUseNativeDialog);
            d.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            d.show();
            QTreeView* lista = d.findChild<QTreeView*>();
            QVERIFY(lista);
            // The file system model fills in asynchronously; QTRY keeps the event loop turning
            // until the folder appears.
            QTRY_VERIFY(lista->model()->rowCount(lista->rootIndex()) > 0);
            QStringList textos;
            for (QWidget* w : d.findChildren<QWidget*>()) {
                textos << w->toolTip();
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    textos << b->text();
                else if (auto* l = qobject_cast<QLabel*>(w))
                    textos << l->text();
            }
            for (int c = 0; c < lista->model()->columnCount(); ++c)
                textos << lista->model()->headerData(c, Qt::Horizontal).toString();
            // Column 2 of the first row is the type column.
            const QString tipo = lista->model()->index(0, 2, lista->rootIndex()).data().toString();
            QCOMPARE(tipo, QString("Pasta"));
            for (const QString& t : textos)
                QVERIFY2(!ingles.contains(t), qPrintable(t));
        }
    }

    // The detail view's date and size columns, as the view paints them.
    void datasDosArquivosEmPortugues()
    {
        QVERIFY(App::InstalaTraducoes());
        QTemporaryDir pasta;
        QFile f(pasta.path() + "/fecha1.doc");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 1536 bytes is 1.5 KiB, shown as "1,50 KiB".
        f.write(QByteArray(1536, 'x'));
        f.flush();
        // A fixed modification time keeps the expected date text stable.
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(10, 5)), QFileDevice::FileModificationTime));
        f.close();
        QFileDialog d(nullptr, "Salvar", pasta.path());
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setViewMode(QFileDialog::Detail);
        d.show();
        QTreeView* lista = d.findChild<QTreeView*>();
        QVERIFY(lista);
        QTRY_VERIFY(lista->model()->rowCount(lista->rootIndex()) > 0);
        // Abre only makes the protected initStyleOption reachable; the member pointer taken
        // through it is applied to the view's real delegate.
        struct Abre : QStyledItemDelegate {
            using QStyledItemDelegate::initStyleOption;
        };
        // Returns the text the delegate would paint for column coluna of the first row.
        auto mostrado = [&](int coluna) {
            QStyleOptionViewItem opcao;
            auto* delegado = qobject_cast<QStyledItemDelegate*>(lista->itemDelegate());
            (delegado->*&Abre::initStyleOption)(&opcao, lista->model()->index(0, coluna, lista->rootIndex()));
            return opcao.text;
        };
        // Column 3 holds the modification date in day/month/year order, and column 1 holds the
        // size.
        QCOMPARE(mostrado(3), QString("14/12/2026 10:05"));
        QCOMPARE(mostrado(1), QString("1,50 KiB"));
        QCOMPARE(mostrado(0), QString("fecha1.doc"));
    }
};
KESTROM_TEST(TestTraducoes)

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void mapsUnderTheRootWhateverTheCase()
    {
        // RootFixture provides a temporary root for the life of the test.
        RootFixture root;
        // The file is written first so that Map can find it and return the case it has on disk.
        root.Write("bares/SETUP.ini", {"x"});
        // The c:\kestrom prefix is dropped, and each part is matched to what exists without regard
        // to case: "setup.INI" comes back as "SETUP.ini".
        QCOMPARE(Paths::Map("c:\\kestrom\\bares\\setup.INI"), root.Root() + "/bares/SETUP.ini");
        QCOMPARE(Paths::Map("C:\\Kestrom\\Bares\\KESTOMBRIX20.FDB"), root.Root() + "/bares/KESTOMBRIX20.FDB");
        // A bare name resolves into the bares folder.
        QCOMPARE(Paths::Map("terminal.ini"), root.Root() + "/bares/terminal.ini");
        // A folder that is not on disk comes out in lower case, while a file name keeps the case
        // it was given.
        QCOMPARE(Paths::Map("c:\\kestrom\\Imagens\\1.jpg"), root.Root() + "/imagens/1.jpg");
        QCOMPARE(Paths::Map("c:\\kestrom\\gaveta.INI"), root.Root() + "/gaveta.INI");
        QVERIFY(Paths::IsInside(root.Root() + "/spool/a.txt", root.Root() + "/spool"));
        // The ".." is resolved before the check, so this path leaves spool and is rejected.
        QVERIFY(!Paths::IsInside(root.Root() + "/spool/../etc/passwd", root.Root() + "/spool"));
    }

    void settingsFilesRoundTrip()
    {
        RootFixture root;
        const QString f = root.Root() + "/bares/x.INI";
        // A file that does not exist reads as an empty list.
        QVERIFY(TextFile::ReadLines(f).isEmpty());
        QVERIFY(TextFile::WriteLines(f, {"Coração", "", "3"}));
        QFile raw(f);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Every line ends in CRLF, the last one included, and each accented letter is written as
        // one byte.
        QCOMPARE(raw.readAll(), QByteArray("Cora\xe7\xe3o\r\n\r\n3\r\n"));
        // Reading through a path in different case finds the same file.
        QCOMPARE(TextFile::ReadLines(root.Root() + "/BARES/X.ini"), (QStringList{"Coração", "", "3"}));
    }

    void aCharacterWithoutPlaceRefusesTheWrite()
    {
        RootFixture root;
        const QString f = root.Root() + "/bares/promo.INI";
        // € fits the code page, so this first write succeeds and sets the content that the
        // refusals must keep.
        QVERIFY(TextFile::WriteLines(f, {"Promoção € 5"}));
        // One character Windows-1252 lacks: the file keeps what it held, and the
        // refusal names the character; nothing comes back as "?".
        for (bool rapido : {false, true}) {
            QString erro;
            const QStringList linhas{"Promoção € 5 ✓"};
            QVERIFY(!(rapido ? TextFile::WriteLinesQuick(f, linhas, &erro) : TextFile::WriteLines(f, linhas, &erro)));
            QVERIFY2(erro.contains("\"✓\""), qPrintable(erro));
            QCOMPARE(TextFile::ReadLines(f), QStringList{"Promoção € 5"});
        }
        // NaoGravavel returns the first character that cannot be written, here the emoji (a whole
        // surrogate pair) ahead of ✓.
        QCOMPARE(TextFile::NaoGravavel("ok 😀 ✓"), QString("😀"));
    }
};
KESTROM_TEST(TestPaths)

class TestDialogsAndModal : public QObject {
    Q_OBJECT
private slots:
    void scriptAnswersAndRecords()
    {
        // While the Script is alive, Dialogs answers from it. Answer and Type queue replies that
        // Ask and Input take in order.
        Dialogs::Script s;
        s.Answer(true).Type(QString("42"));
        // The notice is recorded with its blanks kept.
        Dialogs::Notice("  Aviso  ");
        QVERIFY(Dialogs::Ask("Excluir?", "Excluir"));
        QVERIFY(!Dialogs::Ask("De novo?"));                 // nothing queued: default No
        QVERIFY(Dialogs::Ask("Abrir?", QString(), true));   // nothing queued: default Yes
        QCOMPARE(Dialogs::Input("T", "Valor").value_or("x"), QString("42"));
        QVERIFY(!Dialogs::Input("T", "Valor").has_value());  // nothing queued: cancelled
        // Notices and Questions are separate lists, but shown keeps every dialog in order, so
        // index 1 is the first question.
        QCOMPARE(s.Notices(), QStringList{"  Aviso  "});
        QCOMPARE(s.Questions(), (QStringList{"Excluir?", "De novo?", "Abrir?"}));
        QCOMPARE(s.shown[1].caption, QString("Excluir"));
    }

    // Without a script the question is a real box: Portuguese captions, and Enter
    // (its default button) gives the default answer.
    void questionBoxSpeaksPortuguese_data()
    {
        QTest::addColumn<bool>("defaultYes");
        QTest::newRow("default Sim") << true;
        QTest::newRow("default Não") << false;
    }
    void questionBoxSpeaksPortuguese()
    {
        QFETCH(bool, defaultYes);
        QStringList captions;
        QString padrao;
        // A zero-delay timer fires only once Ask's modal loop is turning. It records the live
        // box's captions and default button, then presses Return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons())
                captions << b->text();
            padrao = box->defaultButton() ? box->defaultButton()->text() : QString();
            // Return activates the default button, so the answer must equal defaultYes.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Should the box not show up, nothing above closes it: this does.
        QTimer guarda;
        guarda.setSingleShot(true);
        connect(&guarda, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        // After five seconds the guard closes whatever modal window remains, so a box that never
        // got answered cannot hang the run.
        guarda.start(5000);
        const bool resposta = Dialogs::Ask("Continuar?", "Teste", defaultYes);
        // Button order is not fixed, so the captions are sorted before comparing.
        captions.sort();
        QCOMPARE(captions, (QStringList{"Não", "Sim"}));
        QCOMPARE(padrao, QString(defaultYes ? "Sim" : "Não"));
        QCOMPARE(resposta, defaultYes);
    }

    void modalHandlerFillsTheWindow()
    {
        QDialog d;
        auto* edit = new QLineEdit(&d);
        // While o lives, Run calls this handler instead of showing the dialog, returns its result
        // and counts each call in calls.
        Modal::Override o([&](QDialog& dlg) {
            edit->setText("ok");
            dlg.accept();
            return int(QDialog::Accepted);
        });
        QCOMPARE(Modal::Run(d), int(QDialog::Accepted));
        QCOMPARE(edit->text(), QString("ok"));
        QCOMPARE(o.calls, 1);
    }

    void windowsFitTheScreen_data()
    {
        QTest::addColumn<QSize>("tela");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void windowsFitTheScreen()
    {
        QFETCH(QSize, tela);
        const QRect area(QPoint(0, 0), tela - QSize(0, 30));  // less a panel
        QDialog grande;
        // The dialog is larger than either screen area.
        grande.resize(1280, 800);
        Modal::CabeNaTela(grande, area);
        // The window, plus an 8 by 32 allowance for its frame, must lie inside the area.
        QVERIFY(area.contains(QRect(grande.pos(), grande.size() + QSize(8, 32))));
        QDialog maximizada;
        maximizada.resize(1280, 800);
        maximizada.setWindowState(Qt::WindowMaximized);
        Modal::CabeNaTela(maximizada, area);
        // A maximized window takes exactly the area.
        QCOMPARE(maximizada.geometry(), area);
        QDialog pequena;
        pequena.resize(300, 200);
        Modal::CabeNaTela(pequena, area);
        QCOMPARE(pequena.size(), QSize(300, 200));
        // A small window keeps its size and is centred with the frame allowance counted: for
        // 1024x738, the position is (358, 253).
        QCOMPARE(pequena.pos(), QPoint((area.width() - 308) / 2, (area.height() - 232) / 2));
    }
};
KESTROM_TEST(TestDialogsAndModal)

class TestSinais : public QObject {
    Q_OBJECT
private slots:
    // SIGTERM reaches the program's own exit on the event loop; the process goes on
    // until that exit runs (the database library's handler never sees the signal).
    void sigtermRunsTheProgramsExit()
    {
        int vezes = 0;
        // The callback runs from the event loop, which QTRY_COMPARE keeps turning while it waits.
        Sinais::AoTerminar([&vezes] { ++vezes; });
        ::kill(::getpid(), SIGTERM);
        QTRY_COMPARE(vezes, 1);
        ::kill(::getpid(), SIGHUP);
        QTRY_COMPARE(vezes, 2);
        // Clearing the callback stops it from reaching later tests through a stale reference to
        // vezes.
        Sinais::AoTerminar({});
    }
};
KESTROM_TEST(TestSinais)

#include "TestPlatform.moc"
