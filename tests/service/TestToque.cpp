#include "closing/FormEscrever.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/FormBalcao.h"
#include "ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// The touch pages: group, product, kit and complement buttons on the comandas
// page and on the counter sale, and the searches by name.
class TestToque : public QObject {
    Q_OBJECT

    static void Prepara(TFormBalcao& f)
    {
        f.Timer1Timer();
        f.Edit1->setText("000005");
        f.Edit2->setText("7");
        f.Edit3Enter();
    }
    static QToolButton* Botao(QScrollArea* area, const QString& nome)
    {
        return area->widget()->findChild<QToolButton*>(nome, Qt::FindDirectChildrenOnly);
    }
    static QStringList Nomes(const QList<QToolButton*>& botoes)
    {
        QStringList r;
        for (QToolButton* b : botoes)
            r << b->objectName() + u'@' + QString::number(b->x()) + u',' + QString::number(b->y());
        return r;
    }
    // Group 3 CARNES (PICANHA is in it) with two complements, group 5 without any.
    static void Grupos()
    {
        Logon->Executa("insert into TIPOS (CODIGO, NOME, ATIVO) values (3, 'CARNES', 'S')");
        Logon->Executa("insert into TIPOS (CODIGO, NOME, ATIVO) values (5, 'PIZZAS', 'S')");
        Logon->Executa("insert into COMPLEMENTO (CODIGO, NOME, GRUPO, VALOR) values (41, 'QUEIJO', 3, 2.5)");
        Logon->Executa("insert into COMPLEMENTO (CODIGO, NOME, GRUPO, VALOR) values (42, 'VINAGRETE', 3, 0)");
    }

private slots:
    void init() { TelaDeTeste(); }

    // Touching a group and a product writes the same item row as typing the
    // code; a touched complement travels with the item.
    void touchLaunchesLikeTypedCode()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Grupos();
        fx.Write("bares/setup.INI", SetupCozinha());
        Logon->Executa("insert into ACOMPANHA (ID, CODIGO, PRODUTO) values (1, '000012', 'BEM PASSADA')");
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);

        f.Edit3->setText("12");
        f.Edit3Exit();
        f.SpeedButton31Click();

        QCOMPARE(f.BotoesGrupo.size(), 2);
        f.BotoesGrupo[0]->click();
        QCOMPARE(f.CProd.size(), 1);
        QToolButton* q1 = Botao(f.ScrollBox6, "Q1");
        QVERIFY(q1);
        QCOMPARE(q1->text(), QString("PICANHA"));
        q1->click();
        QCOMPARE(f.Edit3->text(), QString("000012"));
        QCOMPARE(f.Label9->text(), TFormBalcao::kDigiteZero);
        QCOMPARE(f.DBGrid4->rowCount(), 1);
        QCOMPARE(f.DBGrid4->item(0, 0)->text(), QString("X"));
        QCOMPARE(f.DBGrid4->item(0, 1)->text(), QString("BEM PASSADA"));
        f.Edit3Exit();
        f.SpeedButton31Click();

        QCOMPARE(ItensMesa().size(), 2);
        QCOMPARE(ItensMesa()[1], ItensMesa()[0]);
        QCOMPARE(ItensMesa()[0], QString("000005|1|000012|PICANHA|1|20|7"));

        // Product, then a complement, then F2 straight from the code field.
        Botao(f.ScrollBox6, "Q1")->click();
        QCOMPARE(f.CAcomp.size(), 3);
        QCOMPARE(Botao(f.ScrollBox5, "E2")->text(), QString("QUEIJO"));
        Botao(f.ScrollBox5, "E2")->click();
        QCOMPARE(f.Label77->text(), QString("2,50"));
        f.SpeedButton31Click();
        QCOMPARE(ItensMesa().size(), 3);
        QCOMPARE(ItensMesa()[2], QString("000005|1|000012|PICANHA|1|22.5|7"));
        QCOMPARE(Linhas("select PRODUTO from ACOMPMESA order by ID"), QStringList{"QUEIJO"});
        QCOMPARE(s.Texts(), QStringList());
    }

    // Nine products in 600 pixels: rows of seven; the kits follow in the same
    // grid with the kit picture and launch "*" + their code. Complements start
    // with ESCREVER, in rows of 31 pixels.
    void gridOfProductsKitsAndComplements()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Grupos();
        Logon->Executa("delete from PRODUTOS");
        for (int i = 1; i <= 9; ++i)
            Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE) values (?, ?, 10, 3)",
                           {QStringLiteral("%1").arg(i, 6, 10, QChar('0')), QStringLiteral("PRODUTO %1").arg(i)});
        Logon->Executa("insert into KITMASTER (CODIGO, NOME, CLASSE) values ('77', 'COMBO CASAL', 3)");
        fx.Write("bares/imagens/000002.jpg", {"not a picture"});
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);
        f.ScrollBox6->resize(600, 300);
        f.BotoesGrupo[0]->click();

        QCOMPARE(Nomes(f.BotoesProd),
                 (QStringList{"Q1@0,0", "Q2@75,0", "Q3@150,0", "Q4@225,0", "Q5@300,0", "Q6@375,0", "Q7@450,0",
                              "Q8@0,75", "Q9@75,75", "A10@150,75"}));
        QCOMPARE(f.BotoesProd[0]->size(), QSize(74, 74));
        QCOMPARE(f.BotoesProd[0]->text(), QString("PRODUTO\n1"));
        QVERIFY(f.BotoesProd[1]->icon().isNull());  // unreadable picture: no picture
        QVERIFY(!f.BotoesProd[9]->icon().isNull());
        QCOMPARE(f.BotoesProd[9]->text(), QString("COMBO\nCASAL"));
        QCOMPARE(f.CProd.last().codigo, QString("*77"));
        f.BotoesProd[9]->click();
        QCOMPARE(f.Edit3->text(), QString("*77"));

        // 1280 - 724 = 556 pixels: 8 less one complements to a row.
        QCOMPARE(Nomes(f.BotoesAcomp), (QStringList{"E1@0,0", "E2@75,0", "E3@150,0"}));
        QCOMPARE(f.BotoesAcomp[0]->text(), QString("ESCREVER"));
        QCOMPARE(f.BotoesAcomp[0]->height(), 30);
        QCOMPARE(f.CAcomp[1].Cod, 41);
        QCOMPARE(f.CAcomp[1].Nome, QString("QUEIJO"));

        // Another group replaces both areas; a group without complements keeps ESCREVER.
        f.BotoesGrupo[1]->click();
        QVERIFY(f.BotoesProd.isEmpty());
        QVERIFY(f.CProd.isEmpty());
        QCOMPARE(f.CAcomp.size(), 1);
        QCOMPARE(f.ScrollBox6->widget()->findChildren<QToolButton*>().size(), 0);
        QCOMPARE(s.Texts(), QStringList());
    }

    // ESCREVER asks a text and a price; cancelling adds nothing. A touched
    // complement sends the item to the kitchen.
    void escreverAndKitchen()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Grupos();
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);
        f.BotoesGrupo[0]->click();
        f.Edit6->setText("0");
        bool aceita = false;
        Modal::Override o([&aceita](QDialog& d) {
            auto& e = dynamic_cast<TFormEscrever&>(d);
            e.Edit1->setText("SEM CEBOLA");
            e.Edit2->setText("1,50");
            return aceita ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        f.BotoesAcomp[0]->click();
        QCOMPARE(o.calls, 1);
        QCOMPARE(f.Acompanha.linhas.size(), 0);
        QCOMPARE(f.Edit6->text(), QString("0"));
        aceita = true;
        f.BotoesAcomp[0]->click();
        f.BotoesAcomp[2]->click();
        QCOMPARE(f.Acompanha.linhas.size(), 2);
        QCOMPARE(f.Acompanha.linhas[0].Produto, QString("SEM CEBOLA"));
        QCOMPARE(f.Acompanha.linhas[0].Valor.Format(2), QString("1,50"));
        QVERIFY(f.Acompanha.linhas[0].Escolhido());
        QCOMPARE(f.Acompanha.linhas[1].Produto, QString("VINAGRETE"));
        QCOMPARE(f.Acompanha.linhas[1].Codigo, 42);
        QCOMPARE(f.Edit6->text(), QString("1"));
        QCOMPARE(f.Label77->text(), QString("1,50"));
    }

    // The search lists every product whose name holds the text, captions cut
    // at 30 characters, and the complements of the first one's group with prices.
    void searchByName()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Grupos();
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE) values "
                       "('000020', 'CALABRESA ACEBOLADA ESPECIAL DA CASA', 30, 3)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE) values ('000021', 'PIZZA CALABRESA', 40, 5)");
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);

        f.Edit15->setText("   ");
        f.SpeedButton26Click();
        QVERIFY(f.BotoesProd.isEmpty());

        f.Edit15->setText(" CALAB ");
        f.SpeedButton26Click();
        QCOMPARE(f.Edit15->text(), QString());
        QCOMPARE(f.CProd.size(), 2);
        QCOMPARE(f.CProd[0].botao, QString("A1"));
        QCOMPARE(f.CProd[0].codigo, QString("000020"));
        QCOMPARE(f.BotoesProd[0]->property("legenda").toString(),
                 WrapButtonCaption(QStringLiteral("CALABRESA ACEBO\rLADA ESPECIAL D")));
        QCOMPARE(f.BotoesAcomp.size(), 3);
        QCOMPARE(f.BotoesAcomp[1]->text(), QString("QUEIJO\nR$2,50"));
        QCOMPARE(f.BotoesAcomp[2]->text(), QString("VINAGRETE"));
        QCOMPARE(f.CAcomp[1].Cod, 0);
        QCOMPARE(f.CAcomp[1].Nome, QString());

        // Nothing found: the complements stay as they were.
        f.Edit15->setText("XYZ");
        f.SpeedButton26Click();
        QVERIFY(f.BotoesProd.isEmpty());
        QCOMPARE(f.BotoesAcomp.size(), 3);
        QCOMPARE(s.Texts(), QStringList());
    }

    // The counter page: its own buttons and lists; a product goes to Edit16,
    // complements pile up in Edit28 and Label78.
    void counterPage()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Grupos();
        Logon->Executa("insert into COMPLEMENTO (CODIGO, NOME, GRUPO, VALOR) values (50, 'BORDA', 0, 4)");
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);
        f.BotoesGrupo[0]->click();
        f.BotoesGrupo2[0]->click();
        QCOMPARE(f.CProd.size(), 1);  // the comandas page keeps its buttons
        QCOMPARE(f.CProd2.size(), 1);
        QCOMPARE(f.BotoesProd2[0]->objectName(), QString("M1"));
        QCOMPARE(f.BotoesAcomp2[1]->objectName(), QString("X2"));
        QCOMPARE(f.BotoesAcomp2[1]->text(), QString("QUEIJO\nR$2,50"));

        f.Edit28->setText("OLD");
        f.Label78->setText("9,99");
        f.BotoesProd2[0]->click();
        QCOMPARE(f.Edit16->text(), QString("000012"));
        QCOMPARE(f.Edit28->text(), QString());
        QCOMPARE(f.Label78->text(), QString("0,00"));
        QCOMPARE(f.Edit3->text(), QString());

        f.BotoesAcomp2[1]->click();
        f.BotoesAcomp2[2]->click();
        QCOMPARE(f.Edit28->text(), QString("QUEIJO R$2,50/VINAGRETE"));
        QCOMPARE(f.Label78->text(), QString("2,50"));
        QCOMPARE(f.Acompanha.linhas.size(), 0);

        f.Edit43->clear();
        f.SpeedButton27Click();
        QCOMPARE(f.Edit43->text(), QString("informar nome"));
        // A search finding nothing still builds the complements of group 0.
        f.Edit43->setText("XYZ");
        f.SpeedButton27Click();
        QVERIFY(f.BotoesProd2.isEmpty());
        QCOMPARE(f.CAcomp2.size(), 2);
        QCOMPARE(f.CAcomp2[1].Cod, 50);
        QCOMPARE(f.BotoesAcomp2[1]->text(), QString("BORDA\nR$4,00"));
        QCOMPARE(s.Texts(), QStringList());
    }
};

KESTROM_DB_TEST(TestToque)

#include "TestToque.moc"
