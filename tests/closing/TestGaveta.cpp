/*
 * Checks how drawer commands become bytes, where TGaveta sends them for each model and port, and
 * how TForm1 keeps its settings. BytesComandoGaveta turns command text into bytes. AbreGaveta
 * sends them as a single PrintCapture job, or fails with an error text. The form tests edit the
 * port and the command, save them, read them back in a new form, and then open the drawer through
 * the form. Each test that touches files or printing makes its own RootFixture and PrintCapture,
 * so jobs and the config file do not carry over between tests.
 */
#include "closing/FormGaveta.h"
#include "closing/Gaveta.h"
#include "foundation/Config.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Each int is cast to char, so the expected values in the data tables can be written as plain
// numbers; every code used stays within 0..255.
QByteArray Bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}
}  // namespace

class TestGaveta : public QObject {
    Q_OBJECT
private slots:
    // Rows 0 to 4 take the makers' commands by their index in ComandosGaveta. The last three rows
    // feed raw text: a typed command with no maker's name, a code too big for a byte, and the
    // empty string.
    void commandBytes_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QByteArray>("bytes");
        const QStringList c = ComandosGaveta();
        QTest::newRow("Zantus") << c[0] << Bytes({27, 112, 48, 50});
        // Set beside the next row: a numeric 0 here and the character '0' there show that the two
        // parse differently.
        QTest::newRow("Schalter") << c[1] << Bytes({27, 'p', 0, 50, 200});
        QTest::newRow("Mecaf: a bare 0 is the character") << c[2] << Bytes({27, 'p', '0', 50, 200});
        QTest::newRow("Bematech") << c[3] << Bytes({27, 'v', 140});
        QTest::newRow("Daruma") << c[4] << Bytes({254});
        QTest::newRow("typed, no maker") << "#27,#118,#140" << Bytes({27, 118, 140});
        // 300 does not fit in a byte, so the whole text comes back unchanged as bytes.
        QTest::newRow("code beyond a byte is text") << "#300" << QByteArray("#300");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void commandBytes()
    {
        QFETCH(QString, comando);
        QFETCH(QByteArray, bytes);
        QCOMPARE(BytesComandoGaveta(comando), bytes);
    }

    // What each model sends for the Bematech command, and where.
    void models_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<int>("tipo");  // PrintJob kind, -1 for none
        QTest::addColumn<QByteArray>("bytes");
        // Every row sends the same command, so only the model and port decide the outcome.
        const QByteArray bema = Bytes({27, 'v', 140});
        // Models 0 and 3 send nothing and report failure with a message, whatever the port.
        QTest::newRow("none") << 0 << "COM1" << false << -1 << QByteArray();
        QTest::newRow("serial Menno") << 1 << "COM1" << true << int(PrintDevices::PrintJob::Port) << bema;
        QTest::newRow("serial Gerbo") << 2 << "COM2" << true << int(PrintDevices::PrintJob::Port) << bema;
        QTest::newRow("fiscal printer") << 3 << "COM1" << false << -1 << QByteArray();
        QTest::newRow("common printer port") << 4 << "LPT1" << true << int(PrintDevices::PrintJob::Port) << bema;
        // A name that is not a port goes out as a Printer job rather than a Port job.
        QTest::newRow("common printer queue") << 4 << "impressora padrao" << true
                                              << int(PrintDevices::PrintJob::Printer) << bema;
        // A path-like name is refused before any job is made.
        QTest::newRow("refused port name") << 4 << "../../etc/passwd" << false << -1 << QByteArray();
    }
    void models()
    {
        QFETCH(int, modelo);
        QFETCH(QString, porta);
        QFETCH(bool, abre);
        QFETCH(int, tipo);
        QFETCH(QByteArray, bytes);
        RootFixture root;
        PrintCapture cap;
        TGaveta g;
        QVERIFY(g.SetModelo(modelo));
        g.Porta = porta;
        g.StrComando = ComandosGaveta()[3];
        QString erro;
        QCOMPARE(g.AbreGaveta(&erro), abre);
        // The error text is empty exactly when opening succeeded, in both directions.
        QCOMPARE(erro.isEmpty(), abre);
        if (tipo < 0) {
            QCOMPARE(cap.jobs.size(), 0);
            return;
        }
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), tipo);
        QCOMPARE(cap.Last().bytes, bytes);
    }

    // A refused SetModelo returns false and leaves the previous model in place: 5 and -1 both fail
    // after 2 was set.
    void refusesUnknownModel()
    {
        TGaveta g;
        QVERIFY(g.SetModelo(2));
        QVERIFY(!g.SetModelo(5));
        QVERIFY(!g.SetModelo(-1));
        QCOMPARE(g.Modelo(), ModeloGaveta::SerialGerbo);
    }

    void windowSettings()
    {
        RootFixture root;
        PrintCapture cap;
        {
            TForm1 f;
            QCOMPARE(f.windowTitle(), QString("Abrir Gaveta"));
            QCOMPARE(f.cbxModelo->currentText(), QString("gavSerialGerbo"));
            QCOMPARE(f.ACBrGAV1.Modelo(), ModeloGaveta::SerialGerbo);
            QCOMPARE(f.ACBrGAV1.Porta, QString("COM1"));

            // A typed port, once left, is the drawer's port.
            f.cbxPorta->setEditText("COM7");
            // The port is taken from the edit text on exit and change, in that order; the next
            // check shows the typed COM7 replacing COM1.
            f.cbxPortaExit();
            f.cbxPortaChange();
            QCOMPARE(f.ACBrGAV1.Porta, QString("COM7"));
            f.ComboBox1->setCurrentIndex(3);
            // Index 3 of ComboBox1 is the command whose text the saved file and StrComando show
            // below.
            f.BitBtn1Click();
        }
        const QStringList linhas = LeConfigLinhas(TForm1::ArquivoConfig());
        // The saved lines are compared verbatim, including the chosen command text with the
        // maker's name after the bar.
        QCOMPARE(linhas, (QStringList{"2", "-1", "gavSerialGerbo", "COM7", "3", "#027,v,#140 | Bematech"}));

        // A fresh form reads the saved file back into the drawer, the port combo and the command
        // combo.
        TForm1 f;
        QCOMPARE(f.ACBrGAV1.Porta, QString("COM7"));
        QCOMPARE(f.cbxPorta->currentText(), QString("COM7"));
        QCOMPARE(f.ComboBox1->currentIndex(), 3);

        // The command goes to the drawer as chosen, maker's name included.
        f.btAbrirClick();
        QCOMPARE(f.ACBrGAV1.StrComando, QString("#027,v,#140 | Bematech"));
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(cap.Last().target, QString("COM7"));
        QCOMPARE(cap.Last().bytes, Bytes({27, 'v', 140}));
        QVERIFY(f.btAbrir->isEnabled());

        // A fiscal printer's drawer takes no port: the port stays as it was.
        f.cbxModelo->setCurrentIndex(3);
        f.cbxModeloChange();
        f.cbxPorta->setEditText("COM2");
        f.cbxPortaExit();
        f.cbxPortaChange();
        QCOMPARE(f.ACBrGAV1.Porta, QString("COM7"));

        // Opening fails with a message and the button comes back.
        Dialogs::Script s;
        f.btAbrirClick();
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY(f.btAbrir->isEnabled());
        QCOMPARE(cap.jobs.size(), 1);
    }

    // Unreadable or out-of-range values ("x", blanks, 99) fall back to defaults: model index 2,
    // port COM1, command index 0.
    void damagedSettings()
    {
        RootFixture root;
        QVERIFY(GravaConfig(TForm1::ArquivoConfig(), {"x", "", "", "", "99"}));
        TForm1 f;
        QCOMPARE(f.cbxModelo->currentIndex(), 2);
        QCOMPARE(f.ACBrGAV1.Porta, QString("COM1"));
        QCOMPARE(f.ComboBox1->currentIndex(), 0);
    }
};

KESTROM_TEST(TestGaveta)
#include "TestGaveta.moc"
