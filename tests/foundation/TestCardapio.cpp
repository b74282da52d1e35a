/*
 * Tests the menu helpers and windows: how three option flags combine into one number, how the
 * table address and its QR code are built, and where picture files are written. The first class
 * checks only the static helpers in Cardapio. The second class fills TIPOS, PRODUTOS and EMPRESA
 * through a database fixture and drives the group, product, option and QR-sheet windows through
 * their click handlers. It reads the results back with Valor and inspects the saved picture files.
 * Modal dialogs are answered by Modal::Override objects, and notices are captured by
 * Dialogs::Script.
 */
#include "foundation/Cardapio.h"
#include "foundation/FormCardConfig.h"
#include "foundation/FormCardGrupo.h"
#include "foundation/FormCardQrCode.h"
#include "foundation/FormCardapio.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"
#include "platform/Paths.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>

namespace {

// Returns the query result as text, so a NULL column and an empty one both compare as "".
QString Valor(const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toString(); }

// Answers the open-picture dialog with a file (or cancels with an empty name).
struct EscolheArquivo {
    explicit EscolheArquivo(QString arquivo)
        : o([arquivo](QDialog& d) {
              // Any other modal dialog, or an empty file name, is rejected, which cancels the
              // picture choice.
              auto* fd = qobject_cast<QFileDialog*>(&d);
              if (!fd || arquivo.isEmpty())
                  return int(QDialog::Rejected);
              fd->selectFile(arquivo);
              return int(QDialog::Accepted);
          })
    {
    }
    Modal::Override o;
};

}  // namespace

// The option word, the table address and the QR code, without a database.
class TestCardapio : public QObject {
    Q_OBJECT
private slots:
    void optionWord_data()
    {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<bool>("consumo");
        QTest::addColumn<bool>("direto");
        QTest::addColumn<int>("palavra");
        // The rows show one bit per flag: orders 1, consumption 2, direct 4; orders and direct
        // give 1 + 4 = 5, all three give 7.
        QTest::newRow("none") << false << false << false << 0;
        QTest::newRow("orders") << true << false << false << 1;
        QTest::newRow("consumption alone") << false << true << false << 2;
        QTest::newRow("all") << true << true << true << 7;
        QTest::newRow("orders and direct") << true << false << true << 5;
    }
    void optionWord()
    {
        QFETCH(bool, pedido);
        QFETCH(bool, consumo);
        QFETCH(bool, direto);
        QFETCH(int, palavra);
        QCOMPARE(Cardapio::Opcoes(pedido, consumo, direto), palavra);
    }

    void tableAddress_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("endereco");
        QTest::newRow("table 12") << "192.168.0.10" << "12" << "http://192.168.0.10/cardapio.php?mesa=12";
        // The address is joined as given, with no trimming or escaping, so spaces and a trailing
        // blank pass through.
        QTest::newRow("blanks kept") << "meu servidor" << "mesa 5 " << "http://meu servidor/cardapio.php?mesa=mesa 5 ";
        QTest::newRow("empty table") << "10.0.0.1:8080" << "" << "http://10.0.0.1:8080/cardapio.php?mesa=";
    }
    void tableAddress()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mesa);
        QFETCH(QString, endereco);
        QCOMPARE(Cardapio::EnderecoMesa(ip, mesa), endereco);
    }

    void qrCodeReadsBackAsTheAddress()
    {
        const QString endereco = Cardapio::EnderecoMesa("192.168.0.10", "12");
        const QImage qr = Cardapio::QrCode(endereco, 4);
        // The second argument is 4, and the pixel checks below depend on it: (2, 2) must fall in
        // the white margin and (17, 17) just past a 16-pixel margin in the black corner pattern.
        QVERIFY(!qr.isNull());
        QCOMPARE(qr.width(), qr.height());
        // Quiet zone white, finder pattern black at the top-left corner.
        QCOMPARE(qr.pixel(2, 2), qRgb(255, 255, 255));
        QCOMPARE(qr.pixel(16 + 1, 16 + 1), qRgb(0, 0, 0));
        // Decoding needs the external zbarimg tool; without it the test stops after the pixel
        // checks.
        if (QStandardPaths::findExecutable("zbarimg").isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed to decode the code");
        QTemporaryDir dir;
        const QString png = dir.filePath("qr.png");
        QVERIFY(qr.save(png));
        QProcess p;
        p.start("zbarimg", {"--quiet", "--raw", png});
        // Waits up to 20 seconds for the decoder; its raw output must equal the address exactly
        // once trimmed.
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), endereco);
    }

    void pictureNamesStayInTheImageFolder()
    {
        // The fixture gives a temporary root, and Paths::Map turns the fixed Windows folder into a
        // path below that root.
        RootFixture root;
        const QString pasta = Cardapio::PastaImagens();
        QCOMPARE(pasta, Paths::Map("c:\\kestrom\\webserver\\www\\cardapio\\image\\"));
        QVERIFY(pasta.startsWith(root.Root()));
        QCOMPARE(QFileInfo(Cardapio::ArquivoProduto("000012")).fileName(), QString("card000012.jpg"));
        QCOMPARE(QFileInfo(Cardapio::ArquivoGrupo(7)).fileName(), QString("grupo7.jpg"));
        // Names with parent steps, backslashes, a drive letter or a slash must still give a file
        // directly in the image folder, the same folder as the logo.
        for (const char* c : {"../../etc/x", "..\\..\\x", "c:\\x", "a/b"}) {
            const QString f = Cardapio::ArquivoProduto(c);
            QVERIFY2(Paths::IsInside(f, pasta), c);
            QCOMPARE(QFileInfo(f).absolutePath(), QFileInfo(Cardapio::ArquivoLogo()).absolutePath());
        }
    }
};

class TestCardapioJanelas : public QObject {
    Q_OBJECT
private slots:
    void flagsToggleAndPicturesAreReplaced()
    {
        DB_FIXTURE(fx);
        // Group 7 has no ATIVO value and group 8 starts active; products take their group through
        // CLASSE matching the group's CODIGO.
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (7, 1, 'PIZZAS')");
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME, ATIVO) values (8, 2, 'BEBIDAS', 'S')");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, CLASSE, VALOR) values ('000012', 'CALABRESA', 1, 30)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, CLASSE, VALOR) values ('000013', 'SUCO', 2, 8)");
        Dialogs::Script s;
        TFormCardGrupo g;
        g.show();
        // BEBIDAS is on row 0, so row 1 is PIZZAS (ID 7), the row whose flag is toggled below.
        QCOMPARE(g.DBGrid1->item(0, 0)->text(), QString("BEBIDAS"));
        g.DBGrid1->setCurrentCell(1, 0);
        g.DBGrid1DblClick();
        QCOMPARE(Valor("select ATIVO from TIPOS where ID = 7"), QString("S"));
        QCOMPARE(g.DBGrid1->item(1, 1)->text(), QString("S"));
        // A second double click on the same row clears the flag again instead of leaving it set.
        g.DBGrid1DblClick();
        QCOMPARE(Valor("select ATIVO from TIPOS where ID = 7"), QString(""));

        // A new picture is stretched to 180 x 180 and saved as the group's JPEG.
        QTemporaryDir dir;
        const QString png = dir.filePath("foto.png");
        QImage foto(400, 300, QImage::Format_RGB32);
        foto.fill(Qt::red);
        QVERIFY(foto.save(png));
        {
            // The inner braces limit the dialog answer to this one click.
            EscolheArquivo e(png);
            g.BitBtn1Click();
        }
        const QImage salva(Cardapio::ArquivoGrupo(7), "JPG");
        QCOMPARE(salva.size(), QSize(180, 180));
        QVERIFY(!g.Image1->pixmap().isNull());
        // A file that is no picture is reported and the old picture stays.
        const QString ruim = dir.filePath("ruim.png");
        // Creates an empty file with a picture name, which cannot be read as an image.
        QFile(ruim).open(QIODevice::WriteOnly);
        {
            EscolheArquivo e(ruim);
            g.BitBtn1Click();
        }
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY(QFileInfo::exists(Cardapio::ArquivoGrupo(7)));
        // Row 0 is group 8, which never got a picture, so the shown image must be cleared.
        g.DBGrid1->setCurrentCell(0, 0);
        QVERIFY(g.Image1->pixmap().isNull());

        // Products: the list follows the chosen group; double click flips the flag.
        TFormCardapio c;
        c.show();
        QCOMPARE(c.ComboBox1->currentText(), QString("BEBIDAS"));
        QCOMPARE(c.DBGrid1->rowCount(), 1);
        // The value 8 is shown with two decimals and a comma separator.
        QCOMPARE(c.DBGrid1->item(0, 3)->text(), QString("8,00"));
        // Index 1 is PIZZAS; the list reloads with only the group's product and shows the group
        // name in column 2.
        c.ComboBox1->setCurrentIndex(1);
        QCOMPARE(c.DBGrid1->item(0, 0)->text(), QString("CALABRESA"));
        QCOMPARE(c.DBGrid1->item(0, 2)->text(), QString("PIZZAS"));
        c.DBGrid1DblClick();
        QCOMPARE(Valor("select ATIVO from PRODUTOS where CODIGO = '000012'"), QString("S"));
        {
            EscolheArquivo e(png);
            c.BitBtn1Click();
        }
        // The product picture is named from its code, as in pictureNamesStayInTheImageFolder.
        QVERIFY(QFileInfo::exists(Cardapio::PastaImagens() + "/card000012.jpg"));
    }

    void optionsSaveTheTickedBoxes()
    {
        DB_FIXTURE(fx);
        // 5 means orders and direct, as in the optionWord rows, so boxes 1 and 3 start ticked.
        Logon->Executa("update EMPRESA set CARDAPIO = 5");
        {
            TFormCardConfig f;
            QVERIFY(f.CheckBox1->isChecked() && !f.CheckBox2->isChecked() && f.CheckBox3->isChecked());
            QVERIFY(!f.CheckBox2->isHidden());
            f.CheckBox2->setChecked(true);
            f.CheckBox1->setChecked(false);
            f.CheckBox3->setChecked(false);
            // With only consumption ticked, its box is hidden.
            QVERIFY(f.CheckBox2->isHidden());
            // BitBtn3 leaves the stored word unchanged at 5, while BitBtn2 accepts the dialog.
            f.BitBtn3->click();
            QCOMPARE(Valor("select CARDAPIO from EMPRESA"), QString("5"));
            f.BitBtn2Click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        // The hidden consumption box still counts.
        QCOMPARE(Valor("select CARDAPIO from EMPRESA"), QString("2"));
    }

    void qrSheetSavesTheNetworkAndPreviews()
    {
        DB_FIXTURE(fx);
        Logon->Executa("update EMPRESA set IP = '10.0.0.2', WIFI = 'BAR', SENHA = 'x'");
        Dialogs::Script s;
        QString texto;
        // Records the title of the print preview and accepts every modal dialog; o.calls counts
        // how many were shown.
        Modal::Override o([&](QDialog& d) {
            if (qobject_cast<QPrintPreviewDialog*>(&d))
                texto = d.windowTitle();
            return int(QDialog::Accepted);
        });
        TFormCardQrCode f;
        QCOMPARE(f.Edit1->text(), QString("10.0.0.2"));
        // The table field starts empty even though the network fields come from EMPRESA.
        QCOMPARE(f.Edit4->text(), QString());
        // Too long: refused before anything is written or printed.
        f.Edit2->setText(QString(21, 'W'));
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList{"O campo \"Rede WIFI\" aceita no máximo 20 caracteres."});
        QCOMPARE(o.calls, 0);
        QCOMPARE(Valor("select WIFI from EMPRESA"), QString("BAR"));

        f.Edit1->setText("192.168.0.10");
        f.Edit2->setText("CLIENTES");
        f.Edit3->setText("senha123");
        f.Edit4->setText("12");
        f.BitBtn1Click();
        QCOMPARE(o.calls, 1);
        QCOMPARE(texto, QString("Acesse nossa WIFI"));
        QCOMPARE(Valor("select IP || '|' || WIFI || '|' || SENHA from EMPRESA"),
                 QString("192.168.0.10|CLIENTES|senha123"));
        // Builds the same sheet directly and checks its plain text for the network line, the
        // instructions and the table address.
        const QString folha = Cardapio::FolhaQrCode({"192.168.0.10", "CLIENTES", "senha123"}, "12")->TextoPlano();
        for (const char* t : {"Rede : CLIENTES  Senha : senha123",
                              "Com seu Celular, visualize o QrCode  para acessar o Cardapio",
                              "ou no navegador do seu celular  digite o endereco a baixo",
                              "http://192.168.0.10/cardapio.php?mesa=12"})
            QVERIFY2(folha.contains(QString::fromUtf8(t)), t);
    }
};

KESTROM_TEST(TestCardapio)
KESTROM_DB_TEST(TestCardapioJanelas)
#include "TestCardapio.moc"
