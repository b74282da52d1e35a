#include "foundation/Config.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/Balanca.h"
#include "service/FormBalcao.h"
#include "ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Two linked pseudo-terminals made by socat: the driver opens one end, a fake
// scale answers on the other.
class ParPty {
public:
    ParPty()
    {
        socat_.setProgram(QStringLiteral("socat"));
        socat_.setArguments({"-d", "-d", "pty,raw,echo=0", "pty,raw,echo=0"});
        socat_.start();
        if (!socat_.waitForStarted(3000))
            return;
        static const QRegularExpression re(QStringLiteral("PTY is (\\S+)"));
        QByteArray log;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000 && ends.size() < 2) {
            socat_.waitForReadyRead(100);
            log += socat_.readAllStandardError();
            ends.clear();
            for (auto it = re.globalMatch(QString::fromLocal8Bit(log)); it.hasNext();)
                ends << it.next().captured(1);
        }
        // socat links the two ends right after announcing them.
        QTest::qWait(50);
    }
    ~ParPty()
    {
        socat_.terminate();
        socat_.waitForFinished(2000);
    }
    bool Ok() const { return ends.size() == 2; }
    QStringList ends;

private:
    QProcess socat_;
};

// Answers every question with the given bytes (nothing when they are empty),
// keeping what it was asked.
class FakeScale : public QObject {
public:
    FakeScale(const QString& device, QByteArray resposta) : resposta_(std::move(resposta))
    {
        port_.setPortName(device);
        ok = port_.open(QIODevice::ReadWrite);
        connect(&port_, &QSerialPort::readyRead, this, [this] {
            pedido += port_.readAll();
            if (!resposta_.isEmpty()) {
                port_.write(resposta_);
                port_.flush();
            }
        });
    }
    bool ok = false;
    QByteArray pedido;

private:
    QSerialPort port_;
    QByteArray resposta_;
};

QByteArray Stx(const char* s) { return QByteArray("\x02") + s + "\x03"; }

}  // namespace

// The scale protocol per model, silence and garbage, and the port names a scale
// may open.
class TestBalanca : public QObject {
    Q_OBJECT

private slots:
    void protocolOverAPseudoTerminal_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QByteArray>("pedido");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("peso");
        using E = Balanca::Estado;
        const QByteArray enq("\x05");
        QTest::newRow("Filizola grams") << "Filizola" << Stx("01235") << enq << int(E::Peso) << "1,235";
        QTest::newRow("Toledo kg") << "Toledo" << Stx("0.500") << enq << int(E::Peso) << "0,5";
        QTest::newRow("Toledo empty plate") << "Toledo" << Stx("00000") << enq << int(E::Peso) << "0";
        QTest::newRow("Toledo unstable") << "Toledo" << Stx("IIIII") << enq << int(E::Instavel) << "0";
        QTest::newRow("Toledo2180 six digits") << "Toledo2180" << Stx("001235") << enq << int(E::Peso) << "1,235";
        QTest::newRow("Toledo2180 five is garbage") << "Toledo2180" << Stx("01235") << enq << int(E::Invalida) << "0";
        QTest::newRow("Digitron noise before frame") << "Digitron" << ("\x7f" + Stx("02000")) << enq << int(E::Peso) << "2";
        QTest::newRow("Magna overload") << "Magna" << Stx("SSSSS") << enq << int(E::Sobrecarga) << "0";
        QTest::newRow("Lider negative") << "Lider" << Stx("NNNNN") << enq << int(E::Negativo) << "0";
        QTest::newRow("Urano rounds to grams") << "Urano" << QByteArray("PESO L:  1,2346 kg\r") << enq << int(E::Peso)
                                               << "1,235";
        QTest::newRow("UranoPOP") << "UranoPOP" << QByteArray(" 0,750kg\r\n") << enq << int(E::Peso) << "0,75";
        QTest::newRow("LucasTec negative") << "LucasTec" << QByteArray("-0,120 kg\r") << enq << int(E::Negativo) << "0";
        QTest::newRow("Magellan") << "Magellan" << QByteArray("S1101235\r") << QByteArray("S11\r") << int(E::Peso)
                                  << "1,235";
        QTest::newRow("Magellan unstable") << "Magellan" << QByteArray("S141\r") << QByteArray("S11\r")
                                           << int(E::Instavel) << "0";
        QTest::newRow("silent scale") << "Toledo" << QByteArray() << enq << int(E::SemResposta) << "0";
        QTest::newRow("garbled, no frame") << "Toledo" << QByteArray("\xff\xfe#@!") << enq << int(E::Invalida) << "0";
        QTest::newRow("garbled frame") << "Filizola" << Stx("1A#9x") << enq << int(E::Invalida) << "0";
        QTest::newRow("garbled line") << "Urano" << QByteArray("lixo\r") << enq << int(E::Invalida) << "0";
        QTest::newRow("wrong baud looks like this") << "Urano" << QByteArray("\xe6\x98\xe6\x80") << enq
                                                    << int(E::Invalida) << "0";
    }

    void protocolOverAPseudoTerminal()
    {
        QFETCH(QString, modelo);
        QFETCH(QByteArray, resposta);
        QFETCH(QByteArray, pedido);
        QFETCH(int, estado);
        QFETCH(QString, peso);
        ParPty par;
        if (!par.Ok())
            QSKIP("socat could not make a pair of pseudo-terminals");
        FakeScale fake(par.ends[1], resposta);
        QVERIFY(fake.ok);
        BalancaSerial bal;
        bal.modelo = Balanca::ModeloDoIndice(int(Balanca::NomesModelos().indexOf(modelo)));
        bal.baud = 9600;
        QString erro;
        QVERIFY2(bal.AtivarCaminho(par.ends[0], &erro), qPrintable(erro));
        QSignalSpy leu(&bal, &BalancaSerial::Leu);
        QElapsedTimer t;
        t.start();
        bal.LePeso(800);
        QVERIFY(leu.wait(3000));
        QCOMPARE(leu.size(), 1);
        const auto l = leu.first().first().value<LeituraBalanca>();
        QCOMPARE(int(l.estado), estado);
        QCOMPARE(l.peso.FormatTrim(), peso);
        QCOMPARE(fake.pedido, pedido);
        // Silence waits for the time-out, never longer; an answer does not wait for it.
        if (estado == int(Balanca::Estado::SemResposta))
            QVERIFY(t.elapsed() >= 700 && t.elapsed() < 2500);
        else if (estado != int(Balanca::Estado::Invalida) || resposta.contains('\x03') || resposta.contains('\r'))
            QVERIFY(t.elapsed() < 700);
    }

    // Frames arrive in pieces; a question to a closed scale says so at once.
    void framesAndClosedPort()
    {
        QByteArray buf("\x02" "012");
        QVERIFY(!Balanca::ExtraiQuadro(Balanca::Modelo::Toledo, buf));
        buf += "34\x03\x02" "II";
        QCOMPARE(*Balanca::ExtraiQuadro(Balanca::Modelo::Toledo, buf), QByteArray("01234"));
        QCOMPARE(buf, QByteArray("\x02II"));
        QByteArray linhas("\r\n 1,000 kg\r");
        QCOMPARE(*Balanca::ExtraiQuadro(Balanca::Modelo::Urano, linhas), QByteArray(" 1,000 kg"));

        BalancaSerial bal;
        QSignalSpy leu(&bal, &BalancaSerial::Leu);
        bal.LePeso(300);
        QCOMPARE(leu.size(), 1);
        QCOMPARE(int(leu.first().first().value<LeituraBalanca>().estado), int(Balanca::Estado::Desligada));
    }

    // A scale's port name reaches only serial devices.
    void portNamesStayInTheirFolders_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QStringList>("caminhos");
        QTest::newRow("COM1") << "COM1" << QStringList{"/dev/ttyS0", "/dev/ttyUSB0"};
        QTest::newRow("com3:") << "com3:" << QStringList{"/dev/ttyS2", "/dev/ttyUSB2"};
        QTest::newRow("device") << "/dev/ttyUSB1" << QStringList{"/dev/ttyUSB1"};
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("escape") << "..\\..\\etc\\passwd" << QStringList();
        QTest::newRow("absolute") << "/etc/passwd" << QStringList();
        QTest::newRow("other device") << "/dev/sda" << QStringList();
        QTest::newRow("spool file") << "BALANCA.TXT" << QStringList();
    }
    void portNamesStayInTheirFolders()
    {
        QFETCH(QString, porta);
        QFETCH(QStringList, caminhos);
        RootFixture root;
        QString erro;
        QCOMPARE(Balanca::CaminhosPorta(porta, &erro), caminhos);
        QCOMPARE(erro.isEmpty(), !caminhos.isEmpty());

        BalancaSerial bal;
        bal.porta = porta;
        if (caminhos.isEmpty()) {
            QVERIFY(!bal.Ativar(&erro));
            QVERIFY(!erro.isEmpty());
        }
    }
};

// The scale on the service screen: the weight in the quantity field, the status
// of a silent or garbled scale, the timers and the set-up panel.
class TestBalancaTela : public QObject {
    Q_OBJECT

    static void Foco(QWidget* w, bool dentro)
    {
        QFocusEvent e(dentro ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(w, &e);
    }
    static LeituraBalanca Leitura(Balanca::Estado e, int gramas = 0) { return {e, Decimal::FromMilli(gramas), {}}; }

private slots:
    void init() { OpcoesSCC5 = OpcoesSCC4 = 0; }

    // Only a weight reaches Edit4, and only while it has the focus.
    void weightOnlyFromAnAnswer()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Dialogs::Script s;
        TFormBalcao f;
        f.Edit4->setText("1");
        Foco(f.Edit4, true);
        using E = Balanca::Estado;
        f.ACBrBAL1LePeso(Leitura(E::Peso, 1235));
        QCOMPARE(f.Edit4->text(), QString("1,235"));
        for (E e : {E::SemResposta, E::Invalida, E::Instavel, E::Negativo, E::Sobrecarga, E::Desligada}) {
            f.ACBrBAL1LePeso(Leitura(e));
            QCOMPARE(f.Edit4->text(), QString("1,235"));
            QCOMPARE(f.LabelBalanca->text(), Balanca::TextoEstado(Leitura(e)));
        }
        QCOMPARE(f.LabelBalanca->text(), QString("Balança desligada"));
        f.ACBrBAL1LePeso(Leitura(E::Peso, 0));
        QCOMPARE(f.Edit4->text(), QString("0"));
        f.ACBrBAL1LePeso(Leitura(E::Peso, 12000));
        QCOMPARE(f.Edit4->text(), QString("12,000"));
        // The waiter moved on and typed a quantity: a late weight leaves it alone.
        Foco(f.Edit4, false);
        f.Edit4->setText("3");
        f.ACBrBAL1LePeso(Leitura(E::Peso, 500));
        QCOMPARE(f.Edit4->text(), QString("3"));
        QCOMPARE(s.Texts(), QStringList());
    }

    // Timer3 asks a scale on a pseudo-terminal while Edit4 has the focus and a
    // table is chosen; a silent scale leaves the quantity and says so.
    void timerAsksTheScale()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        ParPty par;
        if (!par.Ok())
            QSKIP("socat could not make a pair of pseudo-terminals");
        Dialogs::Script s;
        TFormBalcao f;
        f.Timer3->stop();
        // The screen's own switch-on a second after opening would close this test's
        // port and put its own text up on a slow machine: the test switches the scale.
        f.Timer4->stop();
        QString erro;
        {
            FakeScale fake(par.ends[1], Stx("02500"));
            QVERIFY(fake.ok);
            f.ACBrBAL1->modelo = Balanca::Modelo::Toledo;
            QVERIFY2(f.ACBrBAL1->AtivarCaminho(par.ends[0], &erro), qPrintable(erro));
            f.CheckBox1->setChecked(true);
            Foco(f.Edit4, true);
            f.Timer3->stop();

            f.Edit1->clear();
            f.Timer3Timer();
            QVERIFY(!f.ACBrBAL1->Pendente());

            f.Edit1->setText("000005");
            f.Timer3Timer();
            QVERIFY(f.Timer3->isActive());
            QTRY_COMPARE_WITH_TIMEOUT(f.Edit4->text(), QString("2,500"), 2000);
            QCOMPARE(fake.pedido.left(1), QByteArray("\x05"));
            f.ACBrBAL1->Desativar();
        }

        // Nobody at the other end; asked here alone (the timer started above would
        // ask again on its own and put the "ativa" text back between readings).
        f.Timer3->stop();
        FakeScale mudo(par.ends[1], QByteArray());
        f.Edit4->setText("1");
        QVERIFY(f.ACBrBAL1->AtivarCaminho(par.ends[0], &erro));
        f.ACBrBAL1->MonitorarBalanca = false;
        f.ACBrBAL1->LePeso(200);
        QTRY_COMPARE_WITH_TIMEOUT(f.LabelBalanca->text(),
                                  Balanca::TextoEstado(Leitura(Balanca::Estado::SemResposta)), 5000);
        QCOMPARE(f.Edit4->text(), QString("1"));
        f.ACBrBAL1->Desativar();
        QCOMPARE(s.Texts(), QStringList());
    }

    // The set-up panel: a short file sets the first lists, saving writes seven
    // indexes, a typed port is stored as -1, a refused port keeps the scale off.
    void setupPanel()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/confBalanca.ini", {"3", "1"});
        Dialogs::Script s;
        TFormBalcao f;
        QCOMPARE(f.cmbBalanca->currentText(), QString("Toledo2180"));
        QCOMPARE(f.cmbPortaSerial->currentText(), QString("COM2"));
        QCOMPARE(f.cmbBaudRate->currentText(), QString("2400"));
        QCOMPARE(f.cmbStopBits->currentText(), QString("s1"));
        QVERIFY(f.chbMonitorar->isChecked());

        f.ConfiguraBalanca1Click();
        QVERIFY(!f.Panel4->isHidden());
        f.cmbBalanca->setCurrentIndex(3);
        f.cmbBaudRate->setCurrentText("9600");
        f.cmbPortaSerial->setEditText("COM12");
        f.chbMonitorar->setChecked(false);
        f.BitBtn7Click();
        QVERIFY(f.Panel4->isHidden());
        QCOMPARE(LeConfigLinhas(TFormBalcao::kArquivoBalanca), (QStringList{"3", "-1", "6", "3", "0", "0", "0"}));
        QCOMPARE(f.cmbPortaSerial->currentText(), QString());
        QVERIFY(!f.ACBrBAL1->MonitorarBalanca);

        // Ticking the box applies the lists one second later (here: at once).
        f.cmbPortaSerial->setEditText("..\\..\\etc\\passwd");
        f.CheckBox1->setChecked(true);
        f.CheckBox1Click();
        QVERIFY(f.Timer4->isActive());
        f.Timer4Timer();
        QVERIFY(!f.Timer4->isActive());
        QVERIFY(!f.ACBrBAL1->Ativo());
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY(s.Notices().first().contains("não é permitida"));
        QVERIFY(f.ACBrBAL1->modelo == Balanca::Modelo::Toledo2180);
        QCOMPARE(f.ACBrBAL1->baud, 9600);
        QCOMPARE(f.LabelBalanca->text(), QString("Balança desligada"));
    }
};

KESTROM_TEST(TestBalanca)
KESTROM_DB_TEST(TestBalancaTela)

#include "TestBalanca.moc"
