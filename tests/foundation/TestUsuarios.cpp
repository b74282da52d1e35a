/*
 * Checks the users window, the first-master form and the system options window against a seeded
 * database. Each test inserts KESTROM rows with InsereUsuario or sets EMPRESA words, opens a form,
 * drives its edits, check boxes and buttons, then reads the stored values back through Linha,
 * Valor or LeOpcoes. Every check box carries its bit in a "bit" property, so a stored word and the
 * boxes can be compared bit by bit. A Dialogs::Script created before the form records every notice
 * and question the form raises, and it answers the questions.
 */
#include "LoginSupport.h"
#include "foundation/FormConfSis.h"
#include "foundation/FormManSen.h"
#include "foundation/FormPrimeiroUsuario.h"
#include "foundation/Usuarios.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

// The users window, the first master user and the option words.
class TestUsuarios : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

    // Looks a user up by exact NOME and returns SENHA, MASTER and SISTEMA in that order. With no
    // matching row it returns an empty list, so value(i) on a missing user reads as 0 or an empty
    // string instead of failing.
    static QVariantList Linha(TLogon& l, const QString& nome)
    {
        QSqlQuery q(l.Db());
        q.prepare("select SENHA, MASTER, SISTEMA from KESTROM where NOME = ?");
        q.addBindValue(nome);
        q.exec();
        if (!q.next())
            return {};
        return {q.value(0), q.value(1), q.value(2)};
    }

private slots:
    // Each row pairs a stored rights word with the bits whose boxes must show checked. For
    // example, 273 = 1 + 16 + 256, 6144 = 2048 + 4096, and 8191 sets all thirteen bits from 1 to
    // 4096.
    void palavra_direitos_data()
    {
        QTest::addColumn<int>("palavra");
        QTest::addColumn<QList<int>>("marcadas");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("273") << 273 << QList<int>{1, 16, 256};
        QTest::newRow("hidden 1024 kept") << 1025 << QList<int>{1, 1024};
        QTest::newRow("hidden 2048 and transfer") << 6144 << QList<int>{2048, 4096};
        QTest::newRow("all") << 8191 << QList<int>{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
    }
    void palavra_direitos()
    {
        QFETCH(int, palavra);
        QFETCH(QList<int>, marcadas);
        DB_FIXTURE(fx);
        // ZECA is a second master with the full word, so the list holds two entries and ANA sorts
        // first.
        InsereUsuario(fx.logon(), "ZECA", "1", "S", 8191);
        InsereUsuario(fx.logon(), "ANA", "1", "N", palavra);
        Dialogs::Script script;
        TFormManSen f;
        QCOMPARE(f.ListBox1->count(), 2);
        QCOMPARE(f.EditNome->text(), QString("ANA"));  // the first by name
        QVERIFY(f.EditSenha->text().isEmpty());
        for (QCheckBox* c : f.Caixas)
            QCOMPARE(c->isChecked(), marcadas.contains(c->property("bit").toInt()));
        // The 1024 and 2048 boxes are in Caixas but hidden. They still carry their bits, which is
        // why the unchanged save below returns the word intact.
        QVERIFY(f.Caixa(1024)->isHidden() && f.Caixa(2048)->isHidden() && !f.Caixa(256)->isHidden());
        // Back to the database unchanged, the hidden bits included.
        f.BitBtnConfirmar->click();
        QCOMPARE(Linha(fx.logon(), "ANA").value(2).toInt(), palavra);
        // And the boxes make the word.
        f.Mostra(0);
        // Caixas covers all thirteen bits, so inverting every box stores the complement within
        // 8191. For example, 273 becomes 7918.
        for (QCheckBox* c : f.Caixas)
            c->setChecked(!c->isChecked());
        f.BitBtnConfirmar->click();
        QCOMPARE(Linha(fx.logon(), "ANA").value(2).toInt(), 8191 - palavra);
        QVERIFY(script.shown.isEmpty());
    }

    void novo_usuario()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "ZECA", "1", "S", 8191);
        Dialogs::Script script;
        TFormManSen f;
        f.BitBtnNovoClick();
        QVERIFY(f.EditNome->isEnabled());
        for (QCheckBox* c : f.Caixas)
            QVERIFY(!c->isChecked());
        // The name edit turns typed text to upper case, so "bia" is stored and shown as "BIA".
        QTest::keyClicks(f.EditNome, "bia");
        QCOMPARE(f.EditNome->text(), QString("BIA"));
        QTest::keyClicks(f.EditSenha, "abc");
        f.EditMaster->setText("N");
        f.Caixa(1)->setChecked(true);
        f.Caixa(16)->setChecked(true);
        f.Caixa(256)->setChecked(true);
        f.BitBtnConfirmar->click();
        const QVariantList l = Linha(fx.logon(), "BIA");
        QCOMPARE(l.size(), 3);
        // The password is written as a hash, never as the typed text.
        QVERIFY(Senhas::EhHash(l[0].toString()));
        QVERIFY(Senhas::Confere(l[0].toString(), "abc"));
        QCOMPARE(l[1].toString(), QString("N"));
        // Boxes 1, 16 and 256 give 1 + 16 + 256 = 273.
        QCOMPARE(l[2].toInt(), 273);
        QCOMPARE(f.EditNome->text(), QString("BIA"));  // the first user by name again
        // After a save the name edit is locked again until Novo is pressed.
        QVERIFY(!f.EditNome->isEnabled());
        QVERIFY(script.shown.isEmpty());
    }

    void senha_em_branco_mantem()
    {
        DB_FIXTURE(fx);
        // ANA is the only user and a master, so saving her with MASTER "S" passes the last-master
        // rule.
        InsereUsuario(fx.logon(), "ANA", "velha", "S", 1);
        const QString antes = Linha(fx.logon(), "ANA").value(0).toString();
        TFormManSen f;
        f.EditMaster->setText("S");
        f.BitBtnConfirmar->click();
        // A blank password edit leaves the stored hash exactly as it was.
        QCOMPARE(Linha(fx.logon(), "ANA").value(0).toString(), antes);
        f.EditSenha->setText("NOVA");
        f.BitBtnConfirmar->click();
        const QString depois = Linha(fx.logon(), "ANA").value(0).toString();
        // The password was typed as "NOVA", yet the stored hash accepts "nova".
        QVERIFY(Senhas::Confere(depois, "nova"));
        // The edit is emptied after the save, so no password stays on screen.
        QVERIFY(f.EditSenha->text().isEmpty());
    }

    // Each row names a refused action and the exact notice text it must produce.
    void recusas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("repeated name") << "repetido" << "Já existe um usuário com o nome ANA.";
        QTest::newRow("empty name") << "vazio" << "Informe o nome do usuário.";
        QTest::newRow("demoting the last master") << "rebaixa" << "Não é possível retirar o último usuário master.";
        QTest::newRow("deleting the last master") << "exclui" << "Não é possível excluir o último usuário master.";
        QTest::newRow("row deleted meanwhile") << "sumiu" << "O usuário não existe mais.";
    }
    void recusas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        DB_FIXTURE(fx);
        // ANA is the only master and ZECA is not, so demoting or deleting ANA runs into the
        // last-master rule.
        InsereUsuario(fx.logon(), "ANA", "1", "S", 16);
        InsereUsuario(fx.logon(), "ZECA", "1", "N", 1);
        Dialogs::Script script;
        // Questions are answered yes, so a deletion is stopped by the master rule and not by the
        // confirmation.
        script.Answer(true);
        TFormManSen f;  // shows ANA
        if (caso == "repetido" || caso == "vazio") {
            f.BitBtnNovoClick();
            // " ana" differs from ANA only by a leading space and case, yet it is refused as a
            // repeat. " " counts as an empty name.
            f.EditNome->setText(caso == "vazio" ? " " : " ana");
            f.BitBtnConfirmar->click();
        } else if (caso == "rebaixa") {
            f.EditMaster->setText("N");
            f.BitBtnConfirmar->click();
        } else if (caso == "exclui") {
            f.BitBtnExcluir->click();
            QCOMPARE(script.Questions(), QStringList{"Excluir Usuario?"});
            QCOMPARE(script.shown.first().caption, QString("Confirma"));
        } else {
            // A second connection deletes ANA after the window has loaded her. A changed box then
            // makes the save look for a row that is gone.
            fx.OutroTerminal()->Executa("delete from KESTROM where NOME = 'ANA'");
            f.Caixa(2)->setChecked(true);
            f.BitBtnConfirmar->click();
        }
        QCOMPARE(script.Notices(), QStringList{mensagem});
        // Nothing was written, and nothing else ran: the window still shows the same entry.
        QCOMPARE(fx.logon().Valor("select count(*) from KESTROM").toInt(), caso == "sumiu" ? 1 : 2);
        if (caso != "sumiu") {
            QCOMPARE(Linha(fx.logon(), "ANA").value(1).toString(), QString("S"));
            QCOMPARE(Linha(fx.logon(), "ANA").value(2).toInt(), 16);
        }
        // A refused duplicate leaves the typed text, space included, in the edit so it can be
        // corrected.
        if (caso == "repetido")
            QCOMPARE(f.EditNome->text(), QString(" ana"));
    }

    void exclui_e_rebaixa_com_outro_master()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "ANA", "1", "S", 16);
        InsereUsuario(fx.logon(), "ZECA", "1", "S", 1);
        Dialogs::Script script;
        // ZECA is also a master here, so demoting ANA is allowed.
        TFormManSen f;
        f.EditMaster->setText("N");
        f.BitBtnConfirmar->click();
        QCOMPARE(Linha(fx.logon(), "ANA").value(1).toString(), QString("N"));
        // Entry 1 is ZECA. Answering No to the delete question must leave both rows.
        f.Mostra(1);
        script.Answer(false);
        f.BitBtnExcluir->click();  // "No": nothing deleted
        QCOMPARE(fx.logon().Valor("select count(*) from KESTROM").toInt(), 2);
        // Entry 0 is ANA, now not a master. Deleting her needs no notice and leaves ZECA alone in
        // the table and the list.
        f.Mostra(0);
        script.Answer(true);
        f.BitBtnExcluir->click();
        QCOMPARE(fx.logon().Valor("select NOME from KESTROM").toString(), QString("ZECA"));
        QCOMPARE(f.ListBox1->count(), 1);
        QVERIFY(script.Notices().isEmpty());
    }

    void lista_ignora_digitacao()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "ANA", "1", "S", 16);
        InsereUsuario(fx.logon(), "ZECA", "1", "S", 1);
        TFormManSen f;
        // Typing a letter in the list does not jump to a matching name. Only an explicit row
        // change moves the selection.
        QTest::keyClicks(f.ListBox1, "Z");
        QCOMPARE(f.Atual(), 0);
        f.ListBox1->setCurrentRow(1);
        QCOMPARE(f.EditNome->text(), QString("ZECA"));
        // ZECA's word 1 checks box 1 only.
        QVERIFY(f.Caixa(1)->isChecked() && !f.Caixa(16)->isChecked());
    }

    // "CRIPTY" shows the rights word only: nothing on screen follows from a password,
    // and changing one leaves the column as it was.
    void cripty_sem_senha()
    {
        DB_FIXTURE(fx);
        // ANA's password "1234" is shared with BIA and DUDA, and CAIO's differs, so both clear
        // texts and two stored hashes can be searched for on screen.
        InsereUsuario(fx.logon(), "ANA", "1234", "S", 7935);
        InsereUsuario(fx.logon(), "BIA", "1234", "N", 273);
        InsereUsuario(fx.logon(), "CAIO", "5678", "N", 273);
        // The extra true argument stores DUDA's password as clear text, not as a hash.
        InsereUsuario(fx.logon(), "DUDA", "1234", "N", 0, true);  // clear, from an old database
        const QStringList senhas = {"1234", "5678", Linha(fx.logon(), "ANA").value(0).toString(),
                                    Linha(fx.logon(), "CAIO").value(0).toString()};
        Dialogs::Script script;
        TFormManSen f;
        // Column 2 of the grid is headed CRIPTY but holds each user's SISTEMA word, rows in name
        // order.
        QCOMPARE(f.DBGrid1->horizontalHeaderItem(2)->text(), QString("CRIPTY"));
        const auto cripty = [&] {
            QStringList r;
            for (int i = 0; i < f.DBGrid1->rowCount(); ++i)
                r << f.DBGrid1->item(i, 0)->text() + '=' + f.DBGrid1->item(i, 2)->text();
            return r;
        };
        QCOMPARE(cripty(), (QStringList{"ANA=7935", "BIA=273", "CAIO=273", "DUDA=0"}));
        // For every entry, each edit and every grid cell is collected and searched for any clear
        // password or stored hash.
        for (int i = 0; i < f.ListBox1->count(); ++i) {
            f.Mostra(i);
            QStringList tela{f.EditNome->text(), f.EditSenha->text(), f.EditMaster->text()};
            for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
                for (int c = 0; c < f.DBGrid1->columnCount(); ++c)
                    tela << f.DBGrid1->item(r, c)->text();
            for (const QString& senha : senhas)
                for (const QString& t : tela)
                    QVERIFY2(!t.contains(senha), qPrintable(t));
        }

        f.Mostra(0);
        QTest::keyClicks(f.EditSenha, "4321");
        f.BitBtnConfirmar->click();
        QVERIFY(Senhas::Confere(Linha(fx.logon(), "ANA").value(0).toString(), "4321"));
        // Changing ANA's password leaves the CRIPTY column unchanged.
        QCOMPARE(cripty(), (QStringList{"ANA=7935", "BIA=273", "CAIO=273", "DUDA=0"}));
        QVERIFY(f.EditSenha->text().isEmpty());
        QVERIFY(script.shown.isEmpty());
    }

    void primeiro_master()
    {
        DB_FIXTURE(fx);
        // The fixture starts with no user, which is what lets the first-master form save.
        QVERIFY(!Usuarios::Existe(fx.logon()));
        Dialogs::Script script;
        TFormPrimeiroUsuario f;
        f.EditNome->setText(" gerente");
        f.EditSenha->setText("abc");
        // "abc" against "abd" is refused before anything is written.
        f.EditConfirma->setText("abd");
        f.BitBtnConfirmar->click();
        QCOMPARE(script.Notices(), QStringList{"As senhas não conferem."});
        QVERIFY(!Usuarios::Existe(fx.logon()));
        // Two empty fields count as matching, but an empty password is then refused.
        f.EditSenha->setText("");
        f.EditConfirma->setText("");
        f.BitBtnConfirmar->click();
        QCOMPARE(script.Notices().last(), QString("Informe a senha do usuário."));
        f.EditSenha->setText("abc");
        // "abc" and "ABC" are accepted as matching, because the final save succeeds with them.
        f.EditConfirma->setText("ABC");
        // The company's name is asked with the user; a refusal writes neither.
        f.EditEmpresa->setText("  ");
        f.BitBtnConfirmar->click();
        // The notice text keeps its surrounding spaces, so the comparison is exact.
        QCOMPARE(script.Notices().last(), QString("  Informe o nome da empresa  "));
        QVERIFY(!Usuarios::Existe(fx.logon()));
        f.EditEmpresa->setText("BAR DO ZE");
        f.BitBtnConfirmar->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(fx.logon().Valor("select EMPRESA from EMPRESA").toString(), QString("BAR DO ZE"));
        // " gerente" is stored trimmed and upper-cased as GERENTE, as a master with
        // kPalavraPrimeiroMaster.
        const QVariantList l = Linha(fx.logon(), "GERENTE");
        QCOMPARE(l.value(1).toString(), QString("S"));
        QCOMPARE(l.value(2).toInt(), Usuarios::kPalavraPrimeiroMaster);
        QVERIFY(Senhas::Confere(l.value(0).toString(), "abc"));
        // Never a second "first" user.
        QCOMPARE(Usuarios::CriaPrimeiroMaster(fx.logon(), "OUTRO", "x"),
                 QString("Já existe usuário cadastrado. Entre com ele."));
    }

    // Each row gives the SCC5 and SCC4 words stored in EMPRESA before the options window opens.
    // 8191 and 1023 set every bit of the two ranges.
    void opcoes_data()
    {
        QTest::addColumn<int>("scc5");
        QTest::addColumn<int>("scc4");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("waiter password and pizza") << 1 << 64;
        QTest::newRow("unused bits are kept") << 2048 << 128;
        QTest::newRow("all") << 8191 << 1023;
    }
    void opcoes()
    {
        QFETCH(int, scc5);
        QFETCH(int, scc4);
        DB_FIXTURE(fx);
        fx.logon().Executa("update EMPRESA set SCC5 = ?, SCC4 = ?", {scc5, scc4});
        TFormConfSis f;
        // The two words are shown through 23 boxes in all.
        QCOMPARE(f.CaixasSCC5.size() + f.CaixasSCC4.size(), 23);
        for (QCheckBox* c : f.CaixasSCC5)
            QCOMPARE(c->isChecked(), (scc5 & c->property("bit").toInt()) != 0);
        for (QCheckBox* c : f.CaixasSCC4)
            QCOMPARE(c->isChecked(), (scc4 & c->property("bit").toInt()) != 0);
        // Confirming without touching any box must write both words back exactly as read.
        f.BitBtnConfirmar->click();
        QCOMPARE(LeOpcoes(fx.logon()), std::make_pair(scc5, scc4));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    void opcoes_marcadas()
    {
        DB_FIXTURE(fx);
        fx.logon().Executa("update EMPRESA set SCC5 = 8191, SCC4 = 1023");
        TFormConfSis f;
        // Starting from all bits set, every box is cleared and only SCC5 bit 1 and SCC4 bit 64 are
        // set, so the saved pair must be exactly (1, 64).
        for (QCheckBox* c : f.CaixasSCC5 + f.CaixasSCC4)
            c->setChecked(false);
        f.CaixaSCC5(1)->setChecked(true);
        f.CaixaSCC4(64)->setChecked(true);
        QCOMPARE(f.CaixaSCC5(1)->text(), QString(" Solicitar senha garcom"));
        QCOMPARE(f.CaixaSCC4(64)->text(), QString(" Pizza (meio a meio) manter o valor maior"));
        f.BitBtnConfirmar->click();
        QCOMPARE(LeOpcoes(fx.logon()), std::make_pair(1, 64));
        // Cancelar writes nothing.
        TFormConfSis g;
        // A box changed in a second window and then cancelled leaves the stored pair as the first
        // window saved it.
        g.CaixaSCC5(2)->setChecked(true);
        g.BitBtnCancelar->click();
        QCOMPARE(LeOpcoes(fx.logon()), std::make_pair(1, 64));
    }
};

KESTROM_DB_TEST(TestUsuarios)

#include "TestUsuarios.moc"
