/*
 * Checks the employee register window TFormVendedor and the rule for the password kept in its CEP
 * column, and that a password saved there is accepted by the waiter check. The helpers in the
 * anonymous namespace insert waiter rows and read counts and CEP values back through the global
 * Logon. Each window test opens the form over seeded VENDEDOR rows. It moves between records
 * through the code edit Edit1 and its exit handler, edits fields such as the name DBEdit3 and the
 * password DBEdit7, and saves with SpeedButton8 or Enter. A Dialogs::Script records the questions
 * and notices and answers them.
 */
#include "closing/FormSenGarcom.h"
#include "foundation/SenhaGarcom.h"
#include "foundation/FormVendedor.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {
// Inserts a waiter with cargo GARCOM, ATENDE 'S' and VALOR 10. CEP defaults to a null QVariant. A
// given text is stored as it stands, which is how a clear password from an old database is
// simulated.
void Funcionario(TLogon& logon, int codigo, const QString& nome, const QVariant& cep = QVariant())
{
    logon.Executa("insert into VENDEDOR (ID, CODIGO, NOME, CEP, CARGO, ATENDE, VALOR) values (1, ?, ?, ?, 'GARCOM', 'S', 10)",
                  {codigo, nome, cep});
}
int Conta(const QString& sql) { return Logon->Valor(sql).toInt(); }
// CEP is where the register keeps the waiter's password.
QString Cep(int codigo) { return Logon->Valor("select CEP from VENDEDOR where CODIGO = ?", {codigo}).toString(); }
}  // namespace

// What the register keeps in CEP: only hashes, a blank field keeping what is stored.
class TestSenhaVendedor : public QObject {
    Q_OBJECT
private slots:
    // SenhaVendedorParaGravar(typed, stored) returns the CEP value to write. The result is tested
    // for truth before it is dereferenced, so it may carry no value.
    void senhaParaGravar()
    {
        const QString hash = "$argon2id$v=19$m=65536,t=2,p=1$guardada";
        // A blank typed field returns the stored hash unchanged.
        QCOMPARE(SenhaVendedorParaGravar("", hash), hash);
        // A field of spaces counts as blank. With nothing stored, the result is a null string.
        QCOMPARE(SenhaVendedorParaGravar("   ", QString()), QString());
        // A stored value of only spaces comes back as it is, not hashed.
        QCOMPARE(SenhaVendedorParaGravar("", "  "), QString("  "));
        const auto nova = SenhaVendedorParaGravar(" xy ", hash);
        // A typed password gives a new hash, different from the one stored.
        QVERIFY(nova && EhHashSenhaGarcom(*nova) && *nova != hash);
        // A clear password from before the hashes goes out as a hash of itself.
        const auto antiga = SenhaVendedorParaGravar("", "xyz");
        QVERIFY(antiga && EhHashSenhaGarcom(*antiga));
        // The hash of the clear "xyz" accepts "XYZ".
        QVERIFY(ConfereSenhaGarcom("XYZ", *antiga));
    }
};
KESTROM_TEST(TestSenhaVendedor)

class TestVendedor : public QObject {
    Q_OBJECT
private slots:
    void abreNovoEProcuraNoBanco()
    {
        DB_FIXTURE(fx);
        for (int c = 1; c <= 12; ++c)
            Funcionario(*Logon, c, QStringLiteral("FUNC %1").arg(c));
        Dialogs::Script s;
        TFormVendedor f;
        QCOMPARE(f.SpeedButton8->text(), QString("&Confirmar\nCadastro\nAlteração"));
        // The window opens on the first code, shown padded to six digits.
        QCOMPARE(f.Edit1->text(), QString("000001"));
        QCOMPARE(f.DBEdit3->text(), QString("FUNC 1"));
        QCOMPARE(f.DBGrid1->Linhas(), 12);

        QVERIFY(f.DBGrid1->Posiciona("CODIGO", 3));
        // Posiciona only moves the grid. The form reloads its fields when Mudou is emitted.
        emit f.DBGrid1->Mudou();
        QCOMPARE(f.Edit1->text(), QString("000003"));
        QCOMPARE(f.DBEdit3->text(), QString("FUNC 3"));

        // Novo proposes the code after the highest existing one: 12 + 1 = 13.
        f.SpeedButton1Click();
        QCOMPARE(f.Edit1->text(), QString("000013"));

        // Added on another terminal after the window opened: found, not created again.
        Funcionario(*fx.OutroTerminal(), 40, "DE OUTRO TERMINAL");
        f.Edit1->setText("40");
        f.Edit1Exit();
        QVERIFY(s.shown.isEmpty());
        QCOMPARE(f.DBEdit3->text(), QString("DE OUTRO TERMINAL"));
        QCOMPARE(f.DBGrid1->Valor("CODIGO").toInt(), 40);
        f.SpeedButton8Click();
        // Confirming the found record saves it without adding a second row with code 40.
        QCOMPARE(Conta("select count(*) from VENDEDOR where CODIGO = 40"), 1);

        // An unknown code asks "Cadastra?". Answering No clears the code edit.
        s.Answer(false);
        f.Edit1->setText("99");
        f.Edit1Exit();
        QCOMPARE(s.shown.size(), 1);
        QCOMPARE(s.shown[0].text, QString("Vendedor Nao Cadastrado"));
        QCOMPARE(s.shown[0].caption, QString("Cadastra?"));
        QVERIFY(f.Edit1->text().isEmpty());
    }

    // A password saved in the register is what the waiter dialog accepts; nothing
    // readable is stored or shown.
    void senhaDoRegistroAceitaPeloGarcom()
    {
        DB_FIXTURE(fx);
        Funcionario(*Logon, 8, "MARIA", "xyz");  // clear, from before the hashes
        Dialogs::Script s;
        s.Answer(true);
        TFormVendedor f;
        // The password edit starts empty and masked even when a stored password exists.
        QVERIFY(f.DBEdit7->text().isEmpty());
        QCOMPARE(f.DBEdit7->echoMode(), QLineEdit::Password);
        f.Edit1->setText("7");
        f.Edit1Exit();
        QTest::keyClicks(f.DBEdit3, "joao");
        QTest::keyClicks(f.DBEdit7, "ab12");
        // Typed password text is upper-cased in the edit.
        QCOMPARE(f.DBEdit7->text(), QString("AB12"));
        f.SpeedButton8Click();
        QVERIFY(s.Notices().isEmpty());
        QVERIFY(f.DBEdit7->text().isEmpty());
        const QString hash = Cep(7);
        QVERIFY(EhHashSenhaGarcom(hash));
        QVERIFY(!hash.contains("AB12"));
        QCOMPARE(Logon->Valor("select NOME from VENDEDOR where CODIGO = 7").toString(), QString("JOAO"));
        // The waiter check accepts the zero-padded code "007" and the lowercase "ab12", and
        // answers with code "7".
        QCOMPARE(ConfereGarcom("007", "ab12", *Logon), QString("7"));

        // A blank field keeps the password; the old clear one is hashed by any save.
        f.Edit1->setText("8");
        f.Edit1Exit();
        QVERIFY(f.DBEdit7->text().isEmpty());
        // Only DBEdit1 changes and the password field stays blank. The save still turns MARIA's
        // clear "xyz" into a hash that accepts "XYZ".
        f.DBEdit1->setText("5555");
        f.SpeedButton8Click();
        QVERIFY(EhHashSenhaGarcom(Cep(8)));
        QCOMPARE(ConfereGarcom("8", "XYZ", *Logon), QString("8"));
        QCOMPARE(Cep(7), hash);
        // CARGO, ATENDE and VALOR come through the save unchanged.
        QCOMPARE(Logon->Valor("select CARGO || ATENDE || VALOR from VENDEDOR where CODIGO = 8").toString(),
                 QString("GARCOMS10.000"));
    }

    void enterSalvaNoAfastamento()
    {
        DB_FIXTURE(fx);
        Funcionario(*Logon, 1, "ANA");
        Funcionario(*Logon, 5, "BETO");
        Dialogs::Script s;
        TFormVendedor f;
        // The window is shown and made active because the focus moves and the key presses need a
        // real active window.
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit1->setFocus();
        f.Edit1->setText("5");
        // Enter in the code edit loads BETO and moves focus to the name.
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.DBEdit3);  // the name
        QCOMPARE(f.DBEdit3->text(), QString("BETO"));
        f.DBEdit1->setFocus();
        QTest::keyClick(f.DBEdit1, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.DBEdit2);
        f.DBEdit10->setFocus();
        // Enter in this field saves the record. The date is read day first, so "02/01/2024" is 2
        // January 2024.
        f.DBEdit10->setText("02/01/2024");
        QTest::keyClick(f.DBEdit10, Qt::Key_Return);
        QCOMPARE(Logon->Valor("select AFASTA from VENDEDOR where CODIGO = 5").toDate(), QDate(2024, 1, 2));
        QVERIFY(s.shown.isEmpty());
        f.close();
    }

    // Whatever key leaves the code (a found waiter, a new one after "Novo" or after
    // the question), the name comes next: what is typed lands in "Nome", not in
    // "Telefone". A waiter left with no name is refused by name, nothing written.
    void codigoLevaAoNome_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("codigo");  // empty: "Novo" proposes one
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("Tab, found") << int(Qt::Key_Tab) << "5" << false;
        QTest::newRow("Enter, found") << int(Qt::Key_Return) << "5" << false;
        QTest::newRow("Tab, after Novo") << int(Qt::Key_Tab) << "" << false;
        QTest::newRow("Enter, after Novo") << int(Qt::Key_Return) << "" << false;
        QTest::newRow("Tab, typed new") << int(Qt::Key_Tab) << "9" << true;
    }
    void codigoLevaAoNome()
    {
        QFETCH(int, tecla);
        QFETCH(QString, codigo);
        QFETCH(bool, pergunta);
        DB_FIXTURE(fx);
        Funcionario(*Logon, 5, "BETO");
        Dialogs::Script s;
        s.Answer(true);
        TFormVendedor f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        if (codigo.isEmpty()) {
            QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        } else {
            f.Edit1->setFocus();
            f.Edit1->clear();
            QTest::keyClicks(f.Edit1, codigo);
        }
        // With no code typed, Novo proposes one past the highest existing code: 5 + 1 = 6.
        const QString gravado = codigo.isEmpty() ? "6" : codigo;
        QTest::keyClick(f.Edit1, Qt::Key(tecla));
        // Only a typed unknown code raises the question, which is answered yes and creates the
        // record.
        QCOMPARE(s.Questions().size(), pergunta ? 1 : 0);
        QCOMPARE(f.focusWidget(), f.DBEdit3);
        f.DBEdit3->selectAll();
        QTest::keyClick(f.DBEdit3, Qt::Key_Delete);
        QTest::keyClicks(f.DBEdit3, "carla");
        QTest::keyClick(f.DBEdit3, Qt::Key_Tab);
        QCOMPARE(f.focusWidget(), f.DBEdit4);

        // No name: refused by name, the focus back on it, the stored row as it was.
        const QString antes = Logon->Valor("select NOME from VENDEDOR where CODIGO = ?", {gravado}).toString();
        f.DBEdit3->clear();
        f.DBEdit10->setFocus();
        // Enter in this field tries to save. With the name empty it is refused with a notice,
        // focus returns to the name, and the row is untouched.
        QTest::keyClick(f.DBEdit10, Qt::Key_Return);
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Nome\" precisa ser preenchido  "});
        QCOMPARE(f.focusWidget(), f.DBEdit3);
        QCOMPARE(Logon->Valor("select NOME from VENDEDOR where CODIGO = ?", {gravado}).toString(), antes);

        QTest::keyClicks(f.DBEdit3, "carla");
        f.DBEdit10->setFocus();
        QTest::keyClick(f.DBEdit10, Qt::Key_Return);
        // The retyped name is stored and FONE stays empty, so no typing went to the phone field.
        QCOMPARE(Logon->Valor("select NOME || '|' || coalesce(FONE, '') from VENDEDOR where CODIGO = ?", {gravado})
                     .toString(),
                 QString("CARLA|"));
        QCOMPARE(s.Notices().size(), 1);
    }

    void excluirDeixaOsOutros()
    {
        DB_FIXTURE(fx);
        for (int c = 1; c <= 3; ++c)
            Funcionario(*Logon, c, QStringLiteral("FUNC %1").arg(c));
        Dialogs::Script s;
        s.Answer(true);
        TFormVendedor f;
        // Code 4 is unknown. The yes answer creates it, so the window holds a record it created
        // itself.
        f.Edit1->setText("4");  // created in this window
        f.Edit1Exit();
        f.DBEdit3->setText("NOVO");
        f.SpeedButton8Click();
        f.Edit1->setText("2");
        f.Edit1Exit();
        // Answering No to the delete question keeps code 2 on screen and all four rows.
        s.Answer(false);
        f.SpeedButton3Click();
        QCOMPARE(f.Edit1->text(), QString("2"));
        QCOMPARE(Conta("select count(*) from VENDEDOR"), 4);
        s.Answer(true);
        f.SpeedButton3Click();
        // The first recorded question was the creation of code 4. The next two are the delete
        // questions.
        QCOMPARE(s.Questions().mid(1), QStringList(2, "Deseja Excluir Este Registro ?"));
        QCOMPARE(Conta("select count(*) from VENDEDOR where CODIGO in (1, 3, 4)"), 3);
        QCOMPARE(Conta("select count(*) from VENDEDOR"), 3);
        QCOMPARE(f.DBGrid1->Linhas(), 3);
        // After the delete, the code edit shows the grid's current row.
        QCOMPARE(f.Edit1->text(), QString::number(f.DBGrid1->Valor("CODIGO").toInt()));
    }
};
KESTROM_DB_TEST(TestVendedor)

#include "TestVendedor.moc"
