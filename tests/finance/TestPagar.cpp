#include "finance/FormBusDupX.h"
#include "finance/FormCadDupX.h"
#include "finance/Pagar.h"
#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/LoginSupport.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "support/CorridaGeraId.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

qint64 Titulo(const QString& numero, int fornecedor, const QString& nome, const QString& valor)
{
    const qint64 id = Logon->GeraId(QStringLiteral("PAGARQ"));
    Logon->Executa("insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, VALOR, JUROS, VENCIMENTO) values (?, ?, ?, ?, ?, 0, '2021-03-10')",
                   {id, numero, fornecedor, nome, valor});
    return id;
}

QString Coluna(qint64 id, const QString& coluna)
{
    return Logon->Valor(QStringLiteral("select %1 from PAGARQ where ID = ?").arg(coluna), {id}).toString();
}

// The list window answers with the title of that ID.
int EscolheNaLista(QDialog& d, qint64 id)
{
    auto* l = qobject_cast<TFormBusDupX*>(&d);
    if (!l)
        return int(QDialog::Rejected);
    for (int r = 0; r < l->Pagar.size(); ++r)
        if (l->Pagar[r].id == id)
            l->DBGrid1->setCurrentCell(r, 0);
    return int(QDialog::Accepted);
}

}  // namespace

class TestPagar : public QObject {
    Q_OBJECT
private slots:
    void registraEBaixaUmTitulo()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME DISTRIBUIDORA')");
        Dialogs::Script s;
        s.Answer(true);
        TFormCadDupX f;
        QVERIFY(!f.BitBtn5->isEnabled());
        f.Edit1->setText("NF-100");
        f.Edit1Exit();
        QCOMPARE(s.Questions(), QStringList{"Dupolicata nao Localizada, Cadastra?"});
        QCOMPARE(s.shown[0].caption, QString("Aviso"));
        QCOMPARE(f.NovoTitulo, QString("S"));
        f.Edit2->setText("7");
        f.Edit2Exit();
        QCOMPARE(f.Edit3->text(), QString("ACME DISTRIBUIDORA"));
        f.MaskEdit1->setText("01/03/21");
        f.MaskEdit2->setText("31/03/21");
        f.Edit4->setText("150,5");
        f.Edit5->setText("");  // no interest typed: none
        f.BitBtn3Click();
        QCOMPARE(f.NovoTitulo, QString("N"));
        QVERIFY(f.Edit1->text().isEmpty() && f.Edit4->text().isEmpty());
        QVERIFY(!f.BitBtn5->isEnabled());  // nothing on show after a confirmation
        QCOMPARE(Logon->Valor("select count(*) from PAGARQ").toInt(), 1);
        const qint64 id = Logon->Valor("select ID from PAGARQ").toLongLong();
        QCOMPARE(Coluna(id, "DUPLICATA || '|' || CODIGO || '|' || NOME || '|' || VALOR || '|' || JUROS"),
                 QString("NF-100|7|ACME DISTRIBUIDORA|150.500|0.000"));
        QCOMPARE(Coluna(id, "EMISSAO"), QString("2021-03-01"));
        QVERIFY(Coluna(id, "BAIXA").isEmpty());

        // Settling: look it up, F6, the payment date, F7.
        f.Edit1->setText("NF-100");
        f.Edit1Exit();
        QCOMPARE(f.Edit4->text(), QString("150,50"));
        QCOMPARE(f.Edit5->text(), QString("0,00"));
        QCOMPARE(f.MaskEdit2->text(), QString("31/03/21"));
        QVERIFY(f.BitBtn5->isEnabled());
        f.AppMessage(Qt::Key_F6);
        f.MaskEdit3->setText("05/04/21");
        f.AppMessage(Qt::Key_F7);
        QCOMPARE(Coluna(id, "BAIXA"), QString("2021-04-05"));
        // An emptied payment date leaves the stored one; a date that does not read stops the save.
        f.Edit1->setText("NF-100");
        f.Edit1Exit();
        f.MaskEdit3->clear();
        f.Edit4->setText("99");
        f.BitBtn3Click();
        QCOMPARE(Coluna(id, "BAIXA || '|' || VALOR"), QString("2021-04-05|99.000"));
        f.Edit1->setText("NF-100");
        f.Edit1Exit();
        f.MaskEdit1->setText("31/02/21");
        f.Edit4->setText("1");
        f.BitBtn3Click();
        QCOMPARE(s.Notices(), QStringList{Pagar::kDataInvalida.arg("Emissao", "31/02/21")});
        QCOMPARE(Coluna(id, "VALOR || ''"), QString("99.000"));
        QCOMPARE(f.Edit1->text(), QString("NF-100"));  // kept as typed
        QVERIFY(s.Questions().size() == 1);
    }

    void doisFornecedoresComOMesmoNumero()
    {
        DB_FIXTURE(fx);
        const qint64 a = Titulo("1", 10, "ALFA", "100");
        const qint64 b = Titulo("1", 20, "BETA", "200");
        Dialogs::Script s;
        Modal::Override o([&](QDialog& d) {
            if (auto* acesso = qobject_cast<TFormAcessos*>(&d))
                return RespondeSupervisor(*acesso, "CHEFE", "123");
            return EscolheNaLista(d, b);
        });
        InsereUsuario(*Logon, "CHEFE", "123", "S", 0);
        TFormCadDupX f;
        f.Edit1->setText("1");
        f.Edit1Exit();
        QCOMPARE(o.calls, 1);  // the list, to say which title 1
        QCOMPARE(f.Mostrado(), std::optional<qint64>(b));
        QCOMPARE(f.Edit3->text(), QString("BETA"));
        f.Edit4->setText("250");
        f.BitBtn3Click();
        QCOMPARE(Coluna(a, "VALOR || ''"), QString("100.000"));
        QCOMPARE(Coluna(b, "VALOR || ''"), QString("250.000"));

        f.Edit1->setText("1");
        f.Edit1Exit();
        s.Answer(true);
        f.BitBtn5Click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(Logon->Valor("select count(*) from PAGARQ").toInt(), 1);
        QCOMPARE(Coluna(a, "NOME"), QString("ALFA"));
        QVERIFY(f.Edit1->text().isEmpty());
        QVERIFY(!f.BitBtn5->isEnabled());
        // F9 picks by ID as well: the remaining title 1 is supplier 10's.
        Modal::Override lista([&](QDialog& d) { return EscolheNaLista(d, a); });
        f.AppMessage(Qt::Key_F9);
        QCOMPARE(f.Edit3->text(), QString("ALFA"));
        QCOMPARE(CodigoEscolhido, QString("1"));
    }

    // A new title whose number is changed to a stored one never replaces it: F7
    // refuses naming the stored title and keeps what was typed, also after a
    // refused save and when F7 is pressed again; leaving the number field with
    // Enter asks before the stored title takes the place of what was typed (No
    // keeps it, the number to be changed). Put back to a free number, the new
    // title is saved.
    void numeroTrocadoParaExistente_data()
    {
        QTest::addColumn<bool>("recusadoAntes");
        QTest::addColumn<QString>("saida");  // leaving the number: "" not left, "sim"/"nao" the answer
        QTest::newRow("changed, F7") << false << "";
        QTest::newRow("after a refused save") << true << "";
        QTest::newRow("changed, left, kept") << false << "nao";
        QTest::newRow("changed, left, dropped") << false << "sim";
    }
    void numeroTrocadoParaExistente()
    {
        QFETCH(bool, recusadoAntes);
        QFETCH(QString, saida);
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        const qint64 id = Titulo("NF1001", 10, "DISTRIBUIDORA ABC", "1234.56");
        Logon->Executa("update PAGARQ set JUROS = 8.5");
        const QString guardado = "10|DISTRIBUIDORA ABC|1234.560|8.500|";
        const QString colunas = "CODIGO || '|' || NOME || '|' || VALOR || '|' || JUROS || '|' || coalesce(cast(EMISSAO as varchar(10)), '')";
        const auto digitado = [&](const TFormCadDupX& f) {
            return f.Edit1->text() + "|" + f.Edit2->text() + "|" + f.Edit3->text() + "|" + f.Edit4->text();
        };
        Dialogs::Script s;
        s.Answer(true);  // "Dupolicata nao Localizada, Cadastra?"
        TFormCadDupX f;
        QVERIFY(AtivaJanela(f));
        f.Edit1->setFocus();
        Teclas(QStringLiteral("NF1003 Return"));
        QCOMPARE(f.NovoTitulo, QString("S"));
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        Teclas(QStringLiteral("7 Return Return %1 Return 310321 Return Return 5,00 Return 1 Return")
                   .arg(recusadoAntes ? "310221" : "010321"));
        QCOMPARE(f.Edit3->text(), QString("ACME"));
        QStringList avisos;
        if (recusadoAntes) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
            avisos << Pagar::kDataInvalida.arg("Emissao", "31/02/21");
            QCOMPARE(s.Notices(), avisos);
            QCOMPARE(f.NovoTitulo, QString("S"));
            QTest::mouseClick(f.MaskEdit1, Qt::LeftButton);
            QTest::keyClicks(f.MaskEdit1, "010321");
        }
        QTest::mouseClick(f.Edit1, Qt::LeftButton);
        f.Edit1->selectAll();
        QTest::keyClicks(f.Edit1, "NF1001");
        const QString pergunta = Pagar::kDescartaDigitado.arg("NF1001", "DISTRIBUIDORA ABC", "10", "1.234,56");
        if (saida == "sim") {
            s.Answer(true);
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            QCOMPARE(s.Questions().last(), pergunta);
            QCOMPARE(f.Mostrado(), std::optional<qint64>(id));
            QCOMPARE(f.Edit3->text(), QString("DISTRIBUIDORA ABC"));
            QCOMPARE(f.NovoTitulo, QString("N"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
            QCOMPARE(Coluna(id, colunas), guardado);
            QCOMPARE(s.Notices(), avisos);
            QVERIFY(f.Edit1->text().isEmpty());
            return;
        }
        if (saida == "nao") {
            s.Answer(false);
            Teclas("Return");
            QCOMPARE(s.Questions(), QStringList({"Dupolicata nao Localizada, Cadastra?", pergunta}));
            QCOMPARE(QApplication::focusWidget(), f.Edit1);
            QCOMPARE(f.Edit1->selectedText(), QString("NF1001"));
            QCOMPARE(f.Mostrado(), std::nullopt);
        }
        QCOMPARE(digitado(f), QString("NF1001|7|ACME|5,00"));
        for (int vez = 0; vez < 2; ++vez) {  // F7 again after the refusal
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
            avisos << Pagar::kNumeroJaCadastrado.arg("NF1001", "DISTRIBUIDORA ABC", "10", "1.234,56");
            QCOMPARE(s.Notices(), avisos);
            QCOMPARE(Logon->Valor("select count(*) from PAGARQ").toInt(), 1);
            QCOMPARE(Coluna(id, colunas), guardado);
            QCOMPARE(f.NovoTitulo, QString("S"));
            QCOMPARE(digitado(f), QString("NF1001|7|ACME|5,00"));
        }
        f.Edit1->setText("NF1003");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(s.Notices(), avisos);
        QCOMPARE(Logon->Valor("select " + colunas + " from PAGARQ where DUPLICATA = 'NF1003'").toString(),
                 QString("7|ACME|5.000|1.000|2021-03-01"));
        QCOMPARE(Coluna(id, colunas), guardado);
        QCOMPARE(f.NovoTitulo, QString("N"));
        QVERIFY(f.Edit1->text().isEmpty());
        QCOMPARE(s.Questions().size(), saida.isEmpty() ? 1 : 2);
    }

    // A title on show whose fields were changed: leaving the number on another
    // stored title, or picking one with F9, asks first (No keeps what was typed);
    // a number not stored, registered, keeps the typed values for the new title,
    // and answered No only empties the number. A title only looked at gives way
    // without a question.
    void tituloAlteradoETrocado_data()
    {
        QTest::addColumn<QString>("estrada");  // the number typed over NF1, or F9 (picking NF2)
        QTest::addColumn<bool>("altera");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QString>("campos");  // number|supplier|value after the road
        const QString outro = Pagar::kDescartaDigitado.arg("NF2", "BETA", "8", "20,00");
        const QString cadastra = "Dupolicata nao Localizada, Cadastra?";
        QTest::newRow("stored number, kept") << "NF2" << true << false << QStringList{outro} << "NF2|7|99,00";
        QTest::newRow("stored number, dropped") << "NF2" << true << true << QStringList{outro} << "NF2|8|20,00";
        QTest::newRow("stored number, unchanged") << "NF2" << false << false << QStringList{} << "NF2|8|20,00";
        QTest::newRow("F9, kept") << "F9" << true << false << QStringList{outro} << "NF1|7|99,00";
        QTest::newRow("new number, registered") << "NF3" << true << true << QStringList{cadastra} << "NF3|7|99,00";
        QTest::newRow("new number, refused") << "NF3" << true << false << QStringList{cadastra} << "|7|99,00";
        QTest::newRow("new number, unchanged") << "NF3" << false << true << QStringList{cadastra} << "NF3||";
    }
    void tituloAlteradoETrocado()
    {
        QFETCH(QString, estrada);
        QFETCH(bool, altera);
        QFETCH(bool, resposta);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, campos);
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ALFA')");
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (8, 'BETA')");
        const qint64 nf1 = Titulo("NF1", 7, "ALFA", "10");
        const qint64 nf2 = Titulo("NF2", 8, "BETA", "20");
        Dialogs::Script s;
        Modal::Override lista([&](QDialog& d) { return EscolheNaLista(d, nf2); });
        TFormCadDupX f;
        QVERIFY(AtivaJanela(f));
        f.Edit1->setFocus();
        Teclas("NF1 Return");
        QCOMPARE(f.Mostrado(), std::optional<qint64>(nf1));
        if (altera) {
            QTest::mouseClick(f.Edit4, Qt::LeftButton);
            f.Edit4->selectAll();
            Teclas("99,00");
        }
        s.Answer(resposta);
        if (estrada == "F9") {
            Teclas("F9");
        } else {
            QTest::mouseClick(f.Edit1, Qt::LeftButton);
            f.Edit1->selectAll();
            Teclas(estrada + " Return");
        }
        QCOMPARE(s.Questions(), perguntas);
        QCOMPARE(f.Edit1->text() + "|" + f.Edit2->text() + "|" + f.Edit4->text(), campos);
        // What stays on screen is saved where it belongs: a stored number is never
        // taken by the typed values, and the other title is untouched.
        if (!f.Edit1->text().isEmpty() && !f.Edit2->text().isEmpty())
            Teclas("F7");
        QCOMPARE(s.Notices().size(), estrada == "NF2" && altera && !resposta ? 1 : 0);
        QCOMPARE(Coluna(nf2, "VALOR || ''"), QString("20.000"));
        QCOMPARE(Coluna(nf1, "VALOR || ''"), QString(estrada == "F9" ? "99.000" : "10.000"));
        QCOMPARE(Logon->Valor("select CODIGO || '|' || VALOR from PAGARQ where DUPLICATA = 'NF3'").toString(),
                 QString(estrada == "NF3" && altera && resposta ? "7|99.000" : ""));
    }

    // F7 with the number empty is refused naming the field, and keeps what was
    // typed, as F9 does when it picks nothing; after a save the focus is on the number, so the next one typed
    // lands there.
    void numeroVazioEFocoAposGravar()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        Dialogs::Script s;
        s.Answer(true);
        TFormCadDupX f;
        QVERIFY(AtivaJanela(f));
        f.Edit1->setFocus();
        Teclas("F7");
        QCOMPARE(s.Notices(), QStringList{Pagar::kNumeroVazio});
        Teclas("NF1 Return 7 Return Return 010321 Return 310321 Return Return 5,00 Return");
        QTest::mouseClick(f.Edit1, Qt::LeftButton);
        f.Edit1->selectAll();
        QTest::keyClick(f.Edit1, Qt::Key_Backspace);
        Teclas("F7");
        QCOMPARE(s.Notices(), QStringList({Pagar::kNumeroVazio, Pagar::kNumeroVazio}));
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        QCOMPARE(f.Edit2->text() + "|" + f.Edit3->text() + "|" + f.MaskEdit1->text() + "|" + f.Edit4->text(),
                 QString("7|ACME|01/03/21|5,00"));
        QCOMPARE(Logon->Valor("select count(*) from PAGARQ").toInt(), 0);
        {
            // F9 on an empty list picks nothing: what was typed stays.
            Modal::Override lista([](QDialog&) { return int(QDialog::Accepted); });
            Teclas("F9");
            QCOMPARE(lista.calls, 1);
            QCOMPARE(f.Edit4->text(), QString("5,00"));
        }
        Teclas("NF1");
        QTest::mouseClick(f.Edit5, Qt::LeftButton);
        Teclas("1 F7");
        QCOMPARE(s.Notices().size(), 2);
        QCOMPARE(Logon->Valor("select DUPLICATA || '|' || VALOR || '|' || JUROS from PAGARQ").toString(),
                 QString("NF1|5.000|1.000"));
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        s.Answer(false);
        Teclas("NF2 Return");
        QCOMPARE(s.Questions(), QStringList(2, "Dupolicata nao Localizada, Cadastra?"));
        QVERIFY(f.Edit5->text().isEmpty());
    }

    // Control codes typed or pasted into a number never reach PAGARQ, and the
    // number is looked up the way it is stored; a date that does not read is
    // refused naming its field.
    void gravaTextosDigitados_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("datas");  // Emissao, Vencimento, Baixa
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("gravado");
        const QStringList semData{"", "", ""};
        QTest::newRow("control codes") << QString("\x1b@NF\x07-1\x7f\u009b ") << semData << "" << "@NF-1";
        QTest::newRow("15 and an ESC") << QString("123456789012345\x1b") << semData << "" << "123456789012345";
        QTest::newRow("only controls") << QString("\x1b\x07\x7f") << semData << Pagar::kNumeroVazio << "";
        QTest::newRow("blank") << QString("   ") << semData << Pagar::kNumeroVazio << "";
        QTest::newRow("issue date") << "NF1" << QStringList{"32/13/26", "", ""}
                                    << Pagar::kDataInvalida.arg("Emissao", "32/13/26") << "";
        QTest::newRow("due date") << "NF1" << QStringList{"", "31/02/21", ""}
                                  << Pagar::kDataInvalida.arg("Vencimento", "31/02/21") << "";
        QTest::newRow("payment date") << "NF1" << QStringList{"01/03/21", "", "00/00/00"}
                                      << Pagar::kDataInvalida.arg("Baixa", "00/00/00") << "";
    }
    void gravaTextosDigitados()
    {
        QFETCH(QString, numero);
        QFETCH(QStringList, datas);
        QFETCH(QString, recusa);
        QFETCH(QString, gravado);
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        const Pagar::Campos c{numero, "7", "ACME", datas[0], datas[1], datas[2], "5", "0"};
        QCOMPARE(Pagar::Grava(*Logon, std::nullopt, c), recusa);
        QCOMPARE(Linhas("select DUPLICATA from PAGARQ"), gravado.isEmpty() ? QStringList() : QStringList{gravado});
        if (gravado.isEmpty())
            return;
        QCOMPARE(Pagar::PorNumero(*Logon, numero).size(), 1);
        QCOMPARE(Pagar::Grava(*Logon, std::nullopt, c), Pagar::kNumeroJaCadastrado.arg(gravado, "ACME", "7", "5,00"));
    }

    // The write itself, called directly: a new title never lands on a stored
    // number, and the supplier must be registered (a changed title may keep the
    // code it holds). Nothing is written on a refusal.
    void gravaRecusa_data()
    {
        QTest::addColumn<bool>("carregado");  // the stored title, by its ID
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("linhas");
        const QString ja = Pagar::kNumeroJaCadastrado.arg("NF1001", "DISTRIBUIDORA ABC", "10", "1.234,56");
        const QString sem = Pagar::kFornecedorNaoCadastrado;
        const QString intacto = "NF1001|10|1234.560";
        QTest::newRow("new, stored number") << false << "NF1001" << "7" << ja << intacto;
        QTest::newRow("new, stored number padded") << false << "  NF1001 " << "7" << ja << intacto;
        QTest::newRow("new, supplier 999") << false << "NF2" << "999" << sem << intacto;
        QTest::newRow("new, supplier 0") << false << "NF2" << "0" << sem << intacto;
        QTest::newRow("new, supplier -7") << false << "NF2" << "-7" << sem << intacto;
        QTest::newRow("new, supplier abc") << false << "NF2" << "abc" << sem << intacto;
        QTest::newRow("new, no supplier") << false << "NF2" << "" << sem << intacto;
        QTest::newRow("new, written") << false << "NF2" << "7" << "" << intacto + "\nNF2|7|5.000";
        QTest::newRow("loaded, supplier 999") << true << "NF1001" << "999" << sem << intacto;
        QTest::newRow("loaded, code kept") << true << "NF1001" << "10" << "" << "NF1001|10|5.000";
        QTest::newRow("loaded, supplier changed") << true << "NF1001" << "7" << "" << "NF1001|7|5.000";
    }
    void gravaRecusa()
    {
        QFETCH(bool, carregado);
        QFETCH(QString, numero);
        QFETCH(QString, codigo);
        QFETCH(QString, recusa);
        QFETCH(QString, linhas);
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        const qint64 id = Titulo("NF1001", 10, "DISTRIBUIDORA ABC", "1234.56");  // supplier 10 since removed
        const Pagar::Campos c{numero, codigo, "ATACADO XYZ", "", "", "", "5,00", "0"};
        QCOMPARE(Pagar::Grava(*Logon, carregado ? Pagar::PorId(*Logon, id) : std::nullopt, c), recusa);
        QCOMPARE(Linhas("select DUPLICATA || '|' || coalesce(CODIGO, '') || '|' || VALOR from PAGARQ order by ID").join('\n'),
                 linhas);
    }

    // Two terminals saving new titles at once: while one save is held open, the
    // other waits for it; then a different number is saved too, and the same
    // number is refused naming the title that stands.
    void duasGravacoesAoMesmoTempo_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("titulos");
        QTest::newRow("same number") << "NF1" << Pagar::kNumeroJaCadastrado.arg("NF1", "ACME", "7", "10,00")
                                     << "NF1|10.000";
        QTest::newRow("another number") << "NF2" << "" << "NF1|10.000\nNF2|20.000";
    }
    void duasGravacoesAoMesmoTempo()
    {
        QFETCH(QString, numero);
        QFETCH(QString, recusa);
        QFETCH(QString, titulos);
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        QString primeira, segunda;
        const CorridaGeraId c = CorreNoGeraId(
            fx.Banco(), [&](TLogon& l) { primeira = Pagar::Grava(l, std::nullopt, {"NF1", "7", "ACME", "", "", "", "10", "0"}); },
            [&] {
                try {
                    segunda = Pagar::Grava(*Logon, std::nullopt, {numero, "7", "ACME", "", "", "", "20", "0"});
                } catch (const SqlError& e) {
                    segunda = e.Text();
                }
            });
        QVERIFY(c.outroEscreveu);
        QVERIFY(c.esperou);
        QCOMPARE(primeira, QString());
        QCOMPARE(segunda, recusa);
        QCOMPARE(Linhas("select DUPLICATA || '|' || VALOR from PAGARQ order by DUPLICATA").join('\n'), titulos);
    }

    // The write itself refuses a second title under a number that another terminal
    // registered after this one looked.
    void numeroGravadoPorOutroTerminal()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (1, 'ALFA')");
        fx.OutroTerminal()->Executa("insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, VALOR) values (GEN_ID(PAGARQ, 1), 'NF7', 3, 'BETA', 5)");
        const Pagar::Campos c{"NF7", "1", "ALFA", "", "", "", "10", "0"};
        QCOMPARE(Pagar::Grava(*Logon, std::nullopt, c), Pagar::kNumeroJaCadastrado.arg("NF7", "BETA", "3", "5,00"));
        QCOMPARE(Logon->Valor("select count(*) || '|' || max(VALOR) from PAGARQ").toString(), QString("1|5.000"));
    }

    // Terminal B opens NF2003 and types a value; terminal A opens it, types another
    // and saves; B's save is refused naming the field, B's value stays on screen and
    // A's in the table. Loaded again, B's save goes through.
    void tituloAlteradoEmOutroTerminal()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (10, 'DISTRIBUIDORA ABC')");
        const qint64 id = Titulo("NF2003", 10, "DISTRIBUIDORA ABC", "500");
        auto outro = fx.OutroTerminal();
        Dialogs::Script s;
        const auto abre = [](TFormCadDupX& f) {
            f.show();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QTest::keyClicks(f.Edit1, "nf2003");
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            QCOMPARE(f.Edit4->text(), QString("500,00"));
            f.Edit4->selectAll();
        };
        std::unique_ptr<TFormCadDupX> fa;
        {
            NoTerminal a(*outro);
            fa = std::make_unique<TFormCadDupX>();
        }
        TFormCadDupX b;  // made last: F6 to F9 are its keys
        abre(b);
        QTest::keyClicks(b.Edit4, "2.222,22");
        {
            NoTerminal a(*outro);
            abre(*fa);
            QTest::keyClicks(fa->Edit4, "1.111,11");
            QTest::mouseClick(fa->BitBtn3, Qt::LeftButton);
            QVERIFY(fa->Edit1->text().isEmpty());  // saved
            fa->close();
            fa.reset();
        }
        b.activateWindow();  // back on B's window
        QVERIFY(QTest::qWaitForWindowActive(&b));
        QCOMPARE(s.Notices(), QStringList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(s.Notices(), QStringList{AlteradoEmOutroTerminal::Recusa({"Valor"})});
        QCOMPARE(b.Edit1->text(), QString("NF2003"));
        QCOMPARE(b.Edit4->text(), QString("2.222,22"));
        QCOMPARE(Coluna(id, "VALOR || ''"), QString("1111.110"));

        // "F9/" loads it again (dropping what was typed, when the user agrees): then it saves.
        s.Answer(true);
        Modal::Override lista([&](QDialog& d) { return EscolheNaLista(d, id); });
        QTest::mouseClick(b.SpeedButton1, Qt::LeftButton);
        QCOMPARE(b.Edit4->text(), QString("1111,11"));
        b.Edit4->selectAll();
        QTest::keyClicks(b.Edit4, "2.222,22");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(s.Notices().size(), 1);
        QCOMPARE(Coluna(id, "VALOR || ''"), QString("2222.220"));
    }

    // Direct saves of a loaded title: whatever field another terminal changed since,
    // the save is refused naming it, also when both saves meet at the same moment;
    // a save by the terminal that read the change goes through.
    void gravaTituloAlterado()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        const qint64 id = Titulo("NF1", 7, "ACME", "10");
        auto outro = fx.OutroTerminal();
        const auto lido = Pagar::PorId(*Logon, id);
        Pagar::Campos meu = Pagar::Mostra(*lido);
        meu.valor = "20";
        outro->Executa("update PAGARQ set BAIXA = '2021-04-01', JUROS = 1 where ID = ?", {id});
        QCOMPARE(Pagar::Grava(*Logon, lido, meu), AlteradoEmOutroTerminal::Recusa({"Baixa", "Juros"}));
        QCOMPARE(Coluna(id, "VALOR || ''"), QString("10.000"));

        // At the same moment: the other save holds the row; this one waits, then is refused.
        const auto relido = Pagar::PorId(*Logon, id);
        QString dele, deste;
        const CorridaGeraId c = CorreNoGeraId(
            fx.Banco(),
            [&](TLogon& l) {
                Pagar::Campos outroTitulo = Pagar::Mostra(*relido);
                outroTitulo.valor = "30";
                dele = Pagar::Grava(l, relido, outroTitulo);
            },
            [&] { deste = Pagar::Grava(*Logon, relido, meu); }, "PAGARQ");
        QVERIFY(c.outroEscreveu);
        QVERIFY(c.esperou);
        QCOMPARE(dele, QString());
        QCOMPARE(deste, AlteradoEmOutroTerminal::Recusa({"Valor"}));
        QCOMPARE(Coluna(id, "VALOR || ''"), QString("30.000"));

        // Read again, a minute later: written.
        QCOMPARE(Pagar::Grava(*Logon, Pagar::PorId(*Logon, id), meu), QString());
        QCOMPARE(Coluna(id, "VALOR || '|' || JUROS || '|' || BAIXA"), QString("20.000|0.000|2021-04-01"));
    }

    void excluirPedeMasterEOutroTerminal()
    {
        DB_FIXTURE(fx);
        const qint64 id = Titulo("X9", 1, "ALFA", "10");
        InsereUsuario(*Logon, "CAIXA", "1", "N", 0);
        Dialogs::Script s;
        TFormCadDupX f;
        f.Edit1->setText("X9");
        f.Edit1Exit();
        {
            SupervisorResponde r("CAIXA", "1");
            f.BitBtn5Click();
        }
        QCOMPARE(s.Notices(), QStringList{"     Usuario não autorizado      "});
        QCOMPARE(Coluna(id, "DUPLICATA"), QString("X9"));
        QVERIFY(f.Edit1->text().isEmpty());
        // The title on show deleted by another terminal: the change is refused, not lost silently.
        f.Edit1->setText("X9");
        f.Edit1Exit();
        fx.OutroTerminal()->Executa("delete from PAGARQ");
        f.Edit4->setText("5");
        f.BitBtn3Click();
        QCOMPARE(s.Notices().last(), Pagar::kTituloExcluido);
        QCOMPARE(Logon->Valor("select count(*) from PAGARQ").toInt(), 0);
    }

    void numeroNaoCadastradoEEnter()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormCadDupX f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit1->setFocus();
        QTest::keyClick(f.Edit1, Qt::Key_Return);  // empty: to "F8/&Retornar"
        QCOMPARE(f.focusWidget(), f.BitBtn4);
        f.Edit1->setFocus();
        f.Edit1->setText("ZZ");
        s.Answer(false);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(f.Edit1->text().isEmpty());
        QCOMPARE(f.NovoTitulo, QString("N"));
        // A blank typed into a date field empties it; a "." in the value stays as typed.
        f.MaskEdit1->setText("01/02/21");
        f.MaskEdit1->setFocus();
        QTest::keyClick(f.MaskEdit1, Qt::Key_Space);
        QCOMPARE(f.MaskEdit1->text(), QString("//"));
        f.Edit4->setFocus();
        QTest::keyClicks(f.Edit4, "1.5");
        QCOMPARE(f.Edit4->text(), QString("1.5"));
        f.close();
        QTest::keyClick(f.Edit4, Qt::Key_F9);  // the hook no longer acts on a closed window
        QCOMPARE(s.shown.size(), 1);
    }
};
KESTROM_DB_TEST(TestPagar)

#include "TestPagar.moc"
