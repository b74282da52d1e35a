/*
 * Tests waiter password checking: the hashing helpers, ConfereGarcom against the vendedor table,
 * whose cep column holds the password, and the TFormSenGarcom dialog. Each database test first
 * inserts the same four waiters through Garcons, which cover a hashed password, a clear one, a
 * null one and an empty one. Hashes are libsodium crypto_pwhash strings. The dialog tests record
 * notices with Dialogs::Script instead of showing them, and they check the chosen code in the
 * shared CodigoEscolhido.
 */
#include "closing/FormSenGarcom.h"
#include "foundation/SenhaGarcom.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sodium.h>

namespace {

// A hash of the same kind at the library's lowest cost: the fixtures need many,
// and checking one costs what making it cost.
QString HashBarato(const QString& normalizada)
{
    // The caller passes text that is already normalised; ConfereSenhaGarcom compares
    // case-sensitively, so a hash of lower-case text would never match what ConfereGarcom checks.
    const QByteArray pw = normalizada.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // sodium_init must succeed before any pwhash call; on any failure the result is an empty
    // string rather than a partial hash.
    if (sodium_init() < 0
        || crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_MIN,
                             crypto_pwhash_MEMLIMIT_MIN) != 0)
        return {};
    // crypto_pwhash_str writes a NUL-terminated ASCII string into out, so Latin-1 reads it back
    // unchanged.
    return QString::fromLatin1(out);
}

void InsereGarcom(int codigo, const QString& nome, const QVariant& cep)
{
    // A null QVariant is written as SQL NULL, which is how waiter 9 ends up with no password at
    // all.
    Logon->Executa("insert into vendedor (codigo, nome, cep) values (?, ?, ?)", {codigo, nome, cep});
}

QVariant Cep(int codigo)
{
    return Logon->Valor("select cep from vendedor where codigo = ?", {codigo});
}

// Waiter 7 with a hashed password, 8 with a clear one left from before the hashes,
// 9 and 10 without a password.
void Garcons()
{
    // The name is longer than twelve letters so that the dialog test can see it cut short.
    InsereGarcom(7, "JOAO DA SILVA SAURO", HashBarato("AB12"));
    InsereGarcom(8, "MARIA", "XYZ");
    InsereGarcom(9, "PEDRO", QVariant());
    InsereGarcom(10, "ANA", "");
}

}  // namespace

class TestSenhaGarcom : public QObject {
    Q_OBJECT
private slots:
    void hashIsSaltedAndChecked()
    {
        const QString a = HashSenhaGarcom("AB12"), b = HashSenhaGarcom("AB12");
        QVERIFY(EhHashSenhaGarcom(a));
        // Two hashes of the same password differ, which shows that each one is salted.
        QVERIFY(a != b);
        QVERIFY(!a.contains("AB12"));
        const QString barato = HashBarato("AB12");
        QVERIFY(ConfereSenhaGarcom("AB12", barato));
        QVERIFY(!ConfereSenhaGarcom("AB13", barato));
        // At this level case matters; upper-casing is done by the callers, as the "lower case and
        // blanks" row shows.
        QVERIFY(!ConfereSenhaGarcom("ab12", barato));
        // A clear password stored as it is never passes this check; clear values are handled only
        // by ConfereGarcom.
        QVERIFY(!ConfereSenhaGarcom("AB12", "AB12"));
        QVERIFY(!ConfereSenhaGarcom("AB12", "$argon2id$broken"));
        // Outer blanks go, inner ones stay, and accented letters are upper-cased too.
        QCOMPARE(NormalizaSenhaGarcom("  ab Ç1 "), QString("AB Ç1"));
    }
};
KESTROM_TEST(TestSenhaGarcom)

class TestSenGarcom : public QObject {
    Q_OBJECT
private slots:
    void confere_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("right pair") << "7" << "AB12" << "7";
        // The stored code is returned, so "007" comes back as "7".
        QTest::newRow("leading zeros give the stored code") << "007" << "AB12" << "7";
        QTest::newRow("lower case and blanks") << " 7 " << " ab12 " << "7";
        QTest::newRow("wrong password") << "7" << "AB13" << "";
        QTest::newRow("right password of another waiter") << "8" << "AB12" << "";
        QTest::newRow("unknown code") << "99" << "AB12" << "";
        QTest::newRow("code with letters") << "7A" << "AB12" << "";
        QTest::newRow("empty code") << "" << "AB12" << "";
        QTest::newRow("no password stored") << "9" << "" << "";
        QTest::newRow("empty password stored") << "10" << "" << "";
        // No fixture waiter has code 0, so there is no fixed pair that always gets in.
        QTest::newRow("no built-in 0/0") << "0" << "0" << "";
        QTest::newRow("clear stored, typed in lower case") << "8" << "xyz" << "8";
        QTest::newRow("clear stored, wrong") << "8" << "XYW" << "";
    }
    void confere()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(QString, esperado);
        DB_FIXTURE(fx);
        Garcons();
        QCOMPARE(ConfereGarcom(codigo, senha, *Logon), esperado);
    }

    void clearPasswordIsRewrittenAsHashOnce()
    {
        DB_FIXTURE(fx);
        Garcons();
        // A wrong try against the clear value must leave it as it is.
        QCOMPARE(ConfereGarcom("8", "XYW", *Logon), QString());
        QCOMPARE(Cep(8).toString(), QString("XYZ"));  // a wrong try changes nothing
        QCOMPARE(ConfereGarcom("8", "xyz", *Logon), QString("8"));
        const QString stored = Cep(8).toString();
        QVERIFY(EhHashSenhaGarcom(stored));
        QVERIFY(!stored.contains("XYZ"));
        // Once rewritten, the hash is checked with the padded code and the upper-case form; a
        // successful check on a hash must not rewrite it again.
        QCOMPARE(ConfereGarcom("08", "XYZ", *Logon), QString("8"));
        QCOMPARE(Cep(8).toString(), stored);
        QCOMPARE(ConfereGarcom("8", "XYW", *Logon), QString());
    }

    void narrowColumnKeepsTheClearPassword()
    {
        // An upgrade that could not widen the column: a cut hash would lock the waiter out.
        DB_FIXTURE(fx);
        // Rebuilds cep as a ten-character column, too narrow for a hash string, so the clear
        // password has to stay.
        Logon->Executa("alter table vendedor drop cep");
        Logon->Executa("alter table vendedor add cep varchar(10)");
        InsereGarcom(8, "MARIA", "XYZ");
        QCOMPARE(ConfereGarcom("8", "XYZ", *Logon), QString("8"));
        QCOMPARE(Cep(8).toString(), QString("XYZ"));
    }

    void newDatabaseHoldsAHash()
    {
        DB_FIXTURE(fx);
        // Reads the column width from the Firebird system tables, preferring the character length
        // over the byte length, and requires room for a full hash.
        QVERIFY(Logon->Valor("select coalesce(f.rdb$character_length, f.rdb$field_length) from rdb$relation_fields r "
                             "join rdb$fields f on r.rdb$field_source = f.rdb$field_name "
                             "where r.rdb$relation_name = 'VENDEDOR' and r.rdb$field_name = 'CEP'")
                    .toInt()
                >= 128);
        // The stored hash is of "SENHA", so typing "SENHA" must match it.
        InsereGarcom(3, "JOSE", HashBarato(NormalizaSenhaGarcom("senha")));
        QCOMPARE(ConfereGarcom("3", "SENHA", *Logon), QString("3"));
    }

    void exitOfTheCodeField_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QString>("campo");
        const QStringList nao{" Garcom não Localizado.. "};
        // A known code shows the first twelve letters of the name and leaves the field as typed.
        QTest::newRow("found: first 12 letters") << "007" << "JOAO DA SILV" << QStringList() << "007";
        // An unknown or non-numeric code gives one notice, puts the placeholder back in the label
        // and empties the field.
        QTest::newRow("unknown") << "55" << "Nome do Garçom" << nao << "";
        QTest::newRow("letters") << "ab" << "Nome do Garçom" << nao << "";
        // A 0 or blank code leaves the placeholder, gives no notice and does not touch the field.
        QTest::newRow("unknown 0 is silent") << " 0" << "Nome do Garçom" << QStringList() << " 0";
        QTest::newRow("blank") << "  " << "Nome do Garçom" << QStringList() << "  ";
    }
    void exitOfTheCodeField()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QStringList, avisos);
        QFETCH(QString, campo);
        DB_FIXTURE(fx);
        Garcons();
        Dialogs::Script s;
        TFormSenGarcom f;
        f.Edit42->setText(codigo);
        // Calls the exit handler directly, so no focus change or window is needed.
        f.Edit42Exit();
        QCOMPARE(f.Label79->text(), nome);
        QCOMPARE(s.Notices(), avisos);
        QCOMPARE(f.Edit42->text(), campo);
    }

    void keyboardOnly()
    {
        // Enter walks code -> password -> "Confirma"; leaving the code shows the name.
        // Shown for real (offscreen) so that focus and its events are those of a screen.
        DB_FIXTURE(fx);
        Garcons();
        Dialogs::Script s;
        TFormSenGarcom f;
        f.show();
        QApplication::setActiveWindow(&f);
        // Waits until the window is really active; before that, focus and key events would not
        // reach the fields.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit42->setFocus();
        QTest::keyClicks(f.Edit42, "007");
        QTest::keyClick(f.Edit42, Qt::Key_Return);
        // Retries until the label changes, since it is updated by the focus change that Return
        // sets off.
        QTRY_COMPARE(f.Label79->text(), QString("JOAO DA SILV"));
        QVERIFY(f.Edit43->hasFocus());
        QTest::keyClicks(f.Edit43, "ab12");
        QTest::keyClick(f.Edit43, Qt::Key_Return);
        QVERIFY(f.BitBtn1->hasFocus());
        QVERIFY(f.isVisible());
        // Return on the focused button accepts the dialog, which hides it.
        QTest::keyClick(f.BitBtn1, Qt::Key_Return);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(CodigoEscolhido, QString("7"));
        QVERIFY(s.shown.isEmpty());
    }

    void dialogHandsBackTheWaiter_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("confirm") << "confirma" << "007" << "ab12" << "7";
        QTest::newRow("confirm, wrong password, no message") << "confirma" << "7" << "XX" << "";
        QTest::newRow("confirm at once") << "confirma" << "" << "" << "";
        QTest::newRow("return") << "retornar" << "7" << "AB12" << "";
        QTest::newRow("close box") << "fechar" << "7" << "AB12" << "";
    }
    void dialogHandsBackTheWaiter()
    {
        QFETCH(QString, acao);
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(QString, esperado);
        DB_FIXTURE(fx);
        Garcons();
        Janelas::RegistraTodas();
        Dialogs::Script s;
        // Set in advance so that the callback can check that the window clears it before it is
        // shown.
        CodigoEscolhido = "old";
        Modal::Override o([&](QDialog& d) {
            auto& f = dynamic_cast<TFormSenGarcom&>(d);
            // A fresh dialog offers nothing and never shows the password.
            if (!CodigoEscolhido.isEmpty() || !f.Edit42->text().isEmpty() || !f.Edit43->text().isEmpty()
                || f.Edit43->echoMode() != QLineEdit::Password)
                return -1;
            f.Edit42->setText(codigo);
            f.Edit43->setText(senha);
            if (acao == "confirma")
                f.BitBtn1->click();
            else if (acao == "retornar")
                f.BitBtn2->click();
            else
                f.close();
            return f.result();
        });
        QVERIFY(Janelas::Abre("TFormSenGarcom"));
        QCOMPARE(o.calls, 1);
        // Only the right pair confirmed gives a code; every other path leaves it empty, and no
        // message is ever shown.
        QCOMPARE(CodigoEscolhido, esperado);
        QVERIFY(s.shown.isEmpty());
    }
};
KESTROM_DB_TEST(TestSenGarcom)

#include "TestSenGarcom.moc"
