/*
 * Tests the half-and-half product: a pizza made of two to four flavours. TestFracao checks the
 * pure helpers with no window and no database. ProdutoCodigo::SeisDigitos and SemZeros normalize
 * one code, and MontaFracao combines up to four slots into a code and a display line.
 * TestFracaoDialog drives TFormFracao over a database fixture. The window reports its outcome
 * through the globals CodigoEscolhido and DescricaoEscolhida, and handlers such as Edit1Exit and
 * BitBtn1Click are called directly rather than through focus changes. The last test follows a
 * sized half-and-half through the counter window into the MESA table, the kitchen print and the
 * counter's item and kitchen queue. Modal::Override answers the nested dialogs in place of a user.
 */
#include "closing/FormFracao.h"
#include "foundation/FormLcPro.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "service/FormBalcao.h"
#include "service/VendaBalcao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QRegularExpression>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

// The combined code and the display line, without a screen.
class TestFracao : public QObject {
    Q_OBJECT
private slots:
    void codes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("seis");
        QTest::addColumn<QString>("semZeros");
        // A plain number is padded to six digits, and SemZeros strips the leading zeros again.
        QTest::newRow("whole number") << "12" << "000012" << "12";
        QTest::newRow("stored form") << "000012" << "000012" << "12";
        QTest::newRow("blanks around") << " 7 " << "000007" << "7";
        // A code that is not a number is only trimmed, never padded.
        QTest::newRow("word") << " ABC " << "ABC" << "ABC";
        // A 13-digit bar code is longer than six digits and keeps its leading zero in both forms.
        QTest::newRow("bar code keeps its zero") << "0789123456789" << "0789123456789" << "0789123456789";
        // A decimal such as "1,5" is not taken as a code number and passes through unchanged.
        QTest::newRow("decimal is no code number") << "1,5" << "1,5" << "1,5";
        QTest::newRow("empty") << "" << "" << "";
    }
    void codes()
    {
        QFETCH(QString, texto);
        QFETCH(QString, seis);
        QFETCH(QString, semZeros);
        QCOMPARE(ProdutoCodigo::SeisDigitos(texto), seis);
        QCOMPARE(ProdutoCodigo::SemZeros(texto), semZeros);
    }

    void builder_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("sabores");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("linha");
        // A null QString marks an empty slot.
        const QString n = QString();
        // A lone blank counts as empty, so no slot is filled and both the code and the line come
        // out empty.
        QTest::newRow("none") << QStringList{n, " ", n, n} << 0 << "" << "";
        // With one flavour the code is its plain unpadded number, with no slashes, and the line is
        // just its name.
        QTest::newRow("one") << QStringList{"000012", n, n, n} << 1 << "12" << "A";
        // Two or more flavours are joined between slashes with leading zeros stripped ("/12/7/"),
        // and each name is prefixed with its share, 1/2 for two.
        QTest::newRow("two") << QStringList{"000012", "000007", n, n} << 2 << "/12/7/" << "1/2-A 1/2-B";
        QTest::newRow("three") << QStringList{"1", "2", "3", n} << 3 << "/1/2/3/" << "1/3-A 1/3-B 1/3-C";
        QTest::newRow("four") << QStringList{"C1", "C2", "C3", "C4"} << 4 << "/C1/C2/C3/C4/"
                              << "1/4-A 1/4-B 1/4-C 1/4-D";
        // A gap takes the flavours that are there, with their own names.
        QTest::newRow("only the second") << QStringList{n, "000007", n, n} << 1 << "7" << "B";
        // The share counts only the filled slots, so slots A and D give halves; "ABC " is trimmed,
        // and D keeps its own name.
        QTest::newRow("first and fourth") << QStringList{"000012", n, n, "ABC "} << 2 << "/12/ABC/"
                                          << "1/2-A 1/2-D";
    }
    void builder()
    {
        QFETCH(QStringList, codigos);
        QFETCH(int, sabores);
        QFETCH(QString, codigo);
        QFETCH(QString, linha);
        // The second argument gives the name shown for each of the four slots in order.
        const Fracao f = MontaFracao(codigos, {"A", "B", "C", "D"});
        QCOMPARE(f.sabores, sabores);
        QCOMPARE(f.codigo, codigo);
        QCOMPARE(f.linha, linha);
    }
};

namespace {
void NovoProduto(const QString& codigo, const QString& nome)
{
    // Inserts a product row with only its code and name filled.
    Logon->Executa(QStringLiteral("insert into PRODUTOS (CODIGO, NOME) values (?, ?)"), {codigo, nome});
}
}  // namespace

class TestFracaoDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Janelas::RegistraTodas(); }

    void confirmBuildsCodeAndText()
    {
        DB_FIXTURE(fx);
        NovoProduto("000012", "CALABRESA");
        NovoProduto("000007", "MUSSARELA");
        NovoProduto("ABC", "ATUM");
        Dialogs::Script s;
        {
            TFormFracao f;
            f.Edit1->setText("12");
            // The exit handler pads "12" to "000012" and looks up the name; the memo is rebuilt as
            // each field is left.
            f.Edit1Exit();
            f.Edit2->setText("7");
            f.Edit2Exit();
            QCOMPARE(f.Edit1->text(), QString("000012"));
            QCOMPARE(f.Label5->text(), QString("MUSSARELA"));
            QCOMPARE(f.Memo1->toPlainText(), QString("1/2-CALABRESA 1/2-MUSSARELA"));
            f.BitBtn1Click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QCOMPARE(CodigoEscolhido, QString("/12/7/"));
            // The description handed to the opener ends with CR LF.
            QCOMPARE(DescricaoEscolhida, QString("1/2-CALABRESA 1/2-MUSSARELA\r\n"));
            // After confirming, the first field shows the code without leading zeros.
            QCOMPARE(f.Edit1->text(), QString("12"));
        }
        {
            // A word is trimmed and looked up as it is; an unknown code leaves its field,
            // and the gap it leaves is skipped.
            TFormFracao f;
            f.Edit1->setText("99");
            f.Edit1Exit();
            // An unknown code empties its field instead of keeping what was typed.
            QCOMPARE(f.Edit1->text(), QString());
            f.Edit3->setText(" ABC ");
            f.Edit3Exit();
            QCOMPARE(f.Edit3->text(), QString("ABC"));
            QCOMPARE(f.Label7->text(), QString("ATUM"));
            f.BitBtn1Click();
            // Only slot three is filled, so the result is a single flavour: the plain code with no
            // slashes and no share prefix.
            QCOMPARE(CodigoEscolhido, QString("ABC"));
            QCOMPARE(DescricaoEscolhida, QString("ATUM\r\n"));
        }
        {
            // Nothing filled: the opener's code stays, the text is emptied.
            CodigoEscolhido = "ANTES";
            DescricaoEscolhida = "X";
            TFormFracao f;
            // Confirming with every slot empty keeps the opener's code but empties the
            // description.
            f.BitBtn1Click();
            QCOMPARE(CodigoEscolhido, QString("ANTES"));
            QCOMPARE(DescricaoEscolhida, QString());
        }
        // None of the three windows raised any notice or message.
        QCOMPARE(s.Texts(), QStringList());
    }

    void tooLongCodeIsRefusedAndCloseBoxCancels()
    {
        DB_FIXTURE(fx);
        NovoProduto("7891234567895", "REFRIGERANTE");
        NovoProduto("000012", "CALABRESA");
        CodigoEscolhido = "ANTES";
        Dialogs::Script s;
        TFormFracao f;
        f.show();
        f.Edit1->setText("7891234567895");
        f.Edit1Exit();
        f.Edit2->setText("12");
        f.Edit2Exit();
        f.BitBtn1Click();
        // The combined code is refused with one notice that must mention 14. The window stays
        // open, and the opener's code is unchanged.
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY(s.Notices().first().contains("14"));
        QVERIFY(f.isVisible());
        QCOMPARE(CodigoEscolhido, QString("ANTES"));
        QCOMPARE(f.Edit1->text(), QString("7891234567895"));
        // The close box.
        QVERIFY(f.close());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(CodigoEscolhido, QString());
        QCOMPARE(DescricaoEscolhida, QString());
    }

    void searchButtonFillsTheFieldAndMovesOn()
    {
        DB_FIXTURE(fx);
        NovoProduto("000012", "CALABRESA");
        NovoProduto("000007", "MUSSARELA");
        // Answers only the product search window, by typing "muss" and accepting it; any other
        // modal is rejected.
        Modal::Override o([](QDialog& d) {
            auto* lc = qobject_cast<TFormLcPro*>(&d);
            if (!lc)
                return int(QDialog::Rejected);
            lc->Edit1->setText("muss");
            lc->accept();
            return int(QDialog::Accepted);
        });
        TFormFracao f;
        f.show();
        // Waiting until the window is active makes the focus check below meaningful.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit1->setText("12");
        // Edit1's "12" was never exited, yet the memo shows CALABRESA, so the search resolves it
        // too and puts its pick in Edit2.
        f.SpeedButton1->click();
        QCOMPARE(o.calls, 1);
        QCOMPARE(f.Edit2->text(), QString("000007"));
        QCOMPARE(f.Label5->text(), QString("MUSSARELA"));
        // Focus moves on to the next flavour field after the pick.
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.Edit3));
        QCOMPARE(f.Memo1->toPlainText(), QString("1/2-CALABRESA 1/2-MUSSARELA"));
        f.BitBtn1Click();
        QCOMPARE(CodigoEscolhido, QString("/12/7/"));
    }

    // A half-and-half of two sized pizzas says its size wherever the item goes,
    // built in this window or typed, as a whole pizza does: the comanda row and
    // the kitchen ticket on the comanda page, the item list and the kitchen queue
    // at the counter.
    void meiaMeiaDizOTamanho_data()
    {
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<QString>("preco");
        QTest::newRow("PEQUENA, built here") << true << "4 PEQUENA" << "28,00";
        QTest::newRow("GRANDE, typed") << false << "3 GRANDE" << "52,40";
        QTest::newRow("MEDIA, built here") << true << "2 MEDIA" << "47,40";
    }
    void meiaMeiaDizOTamanho()
    {
        QFETCH(bool, dialogo);
        QFETCH(QString, tamanho);
        QFETCH(QString, preco);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha({{5, "S"}, {13, "Cozinha Quente"}}));
        // Each product has four prices: VALOR, VFAMILIA, VGRANDE and VPEQUENA. The expected price
        // is the average of the two halves: PEQUENA (28+28)/2 = 28,00, GRANDE (52.5+52.3)/2 =
        // 52,40 and MEDIA (47.5+47.3)/2 = 47,40.
        for (const char* p : {"'000040', 'CALABRESA', 47.5, 60, 52.5, 28", "'000041', 'MUSSARELA', 47.3, 60, 52.3, 28"})
            Logon->Executa(QString("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, "
                                   "CLASSE) values (%1, '1', 4)").arg(p));
        // On the comanda page the size name is followed by two spaces and then the flavour line.
        const QString nome = NomeTamanho(tamanho) + "  1/2-CALABRESA 1/2-MUSSARELA";
        PrintCapture cap;
        cap.printers << "Cozinha Quente";
        Dialogs::Script s;
        // Acts as the user in the half-and-half window, choosing 40 and 41 and confirming; it
        // returns that window's own result.
        Modal::Override o([](QDialog& d) {
            auto* fr = qobject_cast<TFormFracao*>(&d);
            if (!fr)
                return int(QDialog::Rejected);
            fr->Edit1->setText("40");
            fr->Edit1Exit();
            fr->Edit2->setText("41");
            fr->Edit2Exit();
            fr->BitBtn1Click();
            return fr->result();
        });
        TFormBalcao f;
        f.Timer1Timer();
        f.Edit1->setText("000005");
        f.Edit2->setText("7");
        f.Edit3Enter();
        // A lone "/" opens the half-and-half window, while a typed "/40/41/" skips it; the count
        // of override calls checks which path ran.
        f.Edit3->setText(dialogo ? "/" : "/40/41/");
        f.Edit3Exit();
        QCOMPARE(o.calls, dialogo ? 1 : 0);
        // The size box is shown because these products are priced by size.
        QVERIFY(!f.ComboBox1->isHidden());
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(tamanho));
        f.ComboBox1Exit();
        QCOMPARE(f.Edit5->text(), preco);
        f.SpeedButton31Click();
        QCOMPARE(s.Texts(), QStringList());
        // MESA stores the price with a point and no trailing zeros: "28,00" becomes "28.00" and
        // then "28", and "52,40" becomes "52.4".
        QCOMPARE(Linhas("select CODIGO, NOMEP, VALOR from MESA"),
                 QStringList{"/40/41/|" + nome + "|" + QString(preco).replace(',', '.').remove(QRegularExpression("\\.?0+$"))});
        QCOMPARE(cap.jobs.size(), 1);
        // On one line, whole, without a line break cut in two at the ticket's width.
        const QStringList ticket = cap.jobs[0].Lines();
        // The name must be a whole ticket line that is not the first one, followed by an empty
        // line and then a dashed rule.
        const qsizetype n = ticket.indexOf(nome);
        QVERIFY2(n > 0 && ticket.value(n + 1).isEmpty() && ticket.value(n + 2).startsWith("---"),
                 qPrintable(ticket.join('\n')));

        // The counter names it with its own separator, in its list and its kitchen queue.
        Balcao::EntradaItem e;
        e.codigo = "/40/41/";
        e.quantidade = "1";
        e.valor = preco;
        e.cozinha = "1";
        // The name is given with the trailing CR LF, as the half-and-half window returns it.
        e.nome = "1/2-CALABRESA 1/2-MUSSARELA\r\n";
        e.tamanho = tamanho;
        e.tipo = Balcao::TipoItem::Fracao;
        e.comTamanhos = VendidoPorTamanho(e.codigo, nullptr);
        const Balcao::ItemMontado m = Balcao::MontaItem(e);
        // At the counter the size is joined to the flavours with a dash, not with the two spaces
        // used on the comanda page.
        QCOMPARE(m.item.NomeP, NomeTamanho(tamanho) + "-1/2-CALABRESA 1/2-MUSSARELA");
        // The kitchen queue entry is the counter's name prefixed with "1 ".
        QCOMPARE(m.fila->Produto, "1 " + m.item.NomeP);
    }
};

// TestFracaoDialog is registered as a database test, matching its use of DB_FIXTURE.
KESTROM_TEST(TestFracao)
KESTROM_DB_TEST(TestFracaoDialog)
#include "TestFracao.moc"
