#include "Comandas.h"
#include "closing/FormFecCom.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/PrintDevices.h"
#include "service/Cozinha.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Confiabilidade;

namespace {

constexpr int kTempoLimite = 400;  // the device time-out of these tests, ms

// A printer that takes nothing: a pipe in the spool folder whose reader never
// reads, filled up before the job comes.
class ImpressoraTravada {
public:
    explicit ImpressoraTravada(const QString& arquivo)
    {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        ::mkfifo(QFile::encodeName(arquivo).constData(), 0600);
        fd_ = ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_NONBLOCK);
        const QByteArray bloco(4096, 'x');
        while (fd_ >= 0 && ::write(fd_, bloco.constData(), bloco.size()) > 0) {
        }
    }
    ~ImpressoraTravada()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Ok() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// setup.INI with the receipt and kitchen printer 1 on the port LPT1, which the
// installation's device list sends to a file of the spool folder.
void Portas(RootFixture& fx)
{
    QStringList l(23);
    l[0] = "Taxa Servico";
    l[1] = "10";
    l[2] = "0";
    l[4] = "S";
    l[5] = "N";
    l[6] = "S";
    l[9] = "1";
    l[13] = kInformaPorta;
    l[15] = kInformaPorta;
    fx.Write("bares/setup.INI", l);
    fx.Write("dispositivos.ini", {"LPT1=impressora.prn"});
}

}  // namespace

class TestImpressora : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { PrintDevices::SetWriteTimeout(5000); }

    void falhaDepoisDoFechamento_data()
    {
        QTest::addColumn<bool>("trava");
        QTest::newRow("printer fails") << false;
        QTest::newRow("printer hangs") << true;
    }

    // The closing dialog commits the sale before the receipt goes out; a printer
    // that fails or takes nothing is reported within the device time-out, the
    // reprint is declined and the sale stands, with its change and kitchen rows.
    void falhaDepoisDoFechamento()
    {
        QFETCH(bool, trava);
        DB_FIXTURE(fx);
        Semeia(fx.logon(), 1);
        Portas(fx);
        PrintDevices::SetWriteTimeout(kTempoLimite);
        std::unique_ptr<PrintCapture> cap;
        std::unique_ptr<ImpressoraTravada> travada;
        if (trava) {
            travada = std::make_unique<ImpressoraTravada>(PrintDevices::SpoolFolder() + "/impressora.prn");
            QVERIFY(travada->Ok());
        } else {
            cap = std::make_unique<PrintCapture>();
            cap->failWrite << "LPT1";
        }
        CaixaAtual = kCaixa;
        CodigoEscolhido = Nome(1);
        TFormFecCom f;
        const Venda v = VendaDe(fx.logon(), Nome(1));
        Dialogs::Script script;
        script.Answer(false);  // no reprint
        f.Edit30->setText("1");
        f.Edit30Exit();
        f.Edit31->setText(v.pagamentos[0].valor.Format(2));
        f.BitBtn6Click();
        f.Edit30->setText("3");
        f.Edit30Exit();
        f.Edit31->setText(v.pagamentos[1].valor.Format(2));
        f.BitBtn6Click();
        QElapsedTimer relogio;
        relogio.start();
        f.BitBtn3Click();
        QVERIFY2(relogio.elapsed() < kTempoLimite + 1000, qPrintable(QString::number(relogio.elapsed())));
        // The failure is told once, naming the port; a reprint offered is declined.
        QCOMPARE(script.Notices().size(), 1);
        QVERIFY2(script.Notices().first().contains("LPT1"), qPrintable(script.Notices().first()));
        QVERIFY(script.Questions().size() <= 1);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(ConfereComandasFechadas(), 1);
        QCOMPARE(Logon->Valor("select count(*) from CABMESA").toInt(), 0);
        QCOMPARE(Logon->Valor("select count(*) from COZINHA2").toInt(), 0);
        QCOMPARE(Logon->Valor("select count(*) from RECARQ where VALOR = ?", {SqlDecimal(-kTroco)}).toInt(), 1);
        QCOMPARE(Decimal::FromVariant(Logon->Valor("select sum(VALOR) from RECARQ")),
                 Decimal::FromVariant(Logon->Valor("select VALOR from FATURA")));
    }

    // The kitchen ticket to a printer that hangs: reported, and the items stay
    // pending for that printer instead of counting as sent.
    void cozinhaTravada()
    {
        DB_FIXTURE(fx);
        Semeia(fx.logon(), 1);
        Portas(fx);
        fx.logon().Executa("update MESA set COZINHA = '1'");
        PrintDevices::SetWriteTimeout(kTempoLimite);
        ImpressoraTravada travada(PrintDevices::SpoolFolder() + "/impressora.prn");
        QVERIFY(travada.Ok());
        Dialogs::Script script;
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoCozinha r = ImprimeCozinha(Nome(1), {kCaixa, "BAR", {}});
        QVERIFY(relogio.elapsed() < kTempoLimite + 1000);
        QCOMPARE(r.falharam, QList<int>{1});
        QCOMPARE(r.enviados, 0);
        QCOMPARE(script.Notices().size(), 1);
        QCOMPARE(fx.logon().Valor("select count(*) from MESA where COZINHA = '1'").toInt(), kItens);
    }

private:
    static int ConfereComandasFechadas()
    {
        return Logon->Valor("select count(*) from FATURA f where not exists (select 1 from CABMESA c "
                            "where c.MESA = cast(f.COMANDA as varchar(10)))")
            .toInt();
    }
};

KESTROM_DB_TEST(TestImpressora)
#include "TestImpressora.moc"
