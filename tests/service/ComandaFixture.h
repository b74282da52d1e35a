#pragma once
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "support/Janela.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <utility>

// A database ready for service: period 7 open, waiter 7 JOAO, table 000005 open
// with that waiter, product 000012 PICANHA (20,00, kitchen printer 1, group 3).
inline void SemeiaComanda(TLogon& l = *Logon)
{
    l.Executa("update CONTCAIXA set CAIXA = 7");
    l.Executa("insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')");
    l.Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000005', 7, 0, 0)");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE, JUNTAR) "
              "values ('000012', 'PICANHA', 20, '1', 3, 'N')");
    CaixaAtual = 7;
    NomeEmpresa = QStringLiteral("BAR DO ZE");
}

// The fixed moment of the tickets: 05/03/24 14:07:33.
inline QDateTime Momento()
{
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33));
}

// A setup.INI of 23 lines: kitchen tickets on (line 4 "S"), batch sending (line 5
// "N"), one feed line (line 9), every destination empty, then the given lines.
inline QStringList SetupCozinha(std::initializer_list<std::pair<int, QString>> linhas = {})
{
    QStringList l(23);
    l[4] = QStringLiteral("S");
    l[5] = QStringLiteral("N");
    l[8] = QStringLiteral("0");
    l[9] = QStringLiteral("1");
    for (const auto& [n, v] : linhas)
        l[n] = v;
    return l;
}

// Every row of a select, its columns joined by "|".
inline QStringList Linhas(const QString& sql, const QVariantList& valores = {}, TLogon& l = *Logon)
{
    QSqlQuery& q = l.ExecutaSql("Pesquisa", sql, valores, "OPEN");
    QStringList r;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        r << c.join(u'|');
    }
    q.finish();
    return r;
}

// An item row as the launch leaves it; answers its ID.
inline qint64 Item(const QString& nome, const QString& quant, const QString& cozinha,
                   const QStringList& acompanhamentos = {}, TLogon& l = *Logon, const QString& mesa = "000005")
{
    const qint64 id = l.GeraId("MESA");
    l.Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
              "values (?, 0, ?, ?, '000012', ?, ?, 10, 7)",
              {id, mesa, quant, nome, cozinha});
    for (const QString& a : acompanhamentos)
        l.Executa("insert into ACOMPMESA (ID, PRODUTO, CODIGO, IDMESA, QUANT, COD) "
                  "values (GEN_ID(ACOMPMESA, 1), ?, ?, ?, 0, 0)",
                  {a, QString::number(id), id});
    return id;
}

// The service screen's tests start logged in as ANA, without options or a
// pending search choice, every window registered.
inline void TelaDeTeste()
{
    Entra("ANA", 0, "N");
    OpcoesSCC5 = OpcoesSCC4 = 0;
    CodigoEscolhido.clear();
    DescricaoEscolhida.clear();
    Janelas::RegistraTodas();
}

// The item rows of every comanda, in launch order.
inline QStringList ItensMesa()
{
    return Linhas("select MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND from MESA order by ID");
}

// The refusal of a typed number field captioned `campo` holding `texto`.
inline QString RecusaNumero(const QString& campo, const QString& texto)
{
    return QStringLiteral("  O campo \"%1\" precisa ser um número: %2  ").arg(campo, texto);
}

// Keys pressed one by one into whatever has the focus, as a user types them:
// "Down Down F2" presses keys by name, any other word is typed ("30", "-1");
// "BEM Space PASSADA" types a text with a blank.
inline void Teclas(const QString& teclas)
{
    static const QHash<QString, Qt::Key> nomes{{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},
                                               {"Return", Qt::Key_Return}, {"F2", Qt::Key_F2},
                                               {"F4", Qt::Key_F4}, {"F5", Qt::Key_F5},
                                               {"F7", Qt::Key_F7}, {"F8", Qt::Key_F8}, {"F9", Qt::Key_F9},
                                               {"F11", Qt::Key_F11}, {"Tab", Qt::Key_Tab},
                                               {"Space", Qt::Key_Space}};
    for (const QString& t : teclas.split(u' ', Qt::SkipEmptyParts)) {
        QWidget* foco = QApplication::focusWidget();
        QVERIFY2(foco, qPrintable(t));
        if (nomes.contains(t))
            QTest::keyClick(foco, nomes.value(t));
        else
            QTest::keyClicks(foco, t);
        // What the key set going (a field's exit step) runs before the next key.
        QCoreApplication::processEvents();
    }
}

// PIZZA 000030 priced by the sizes a new database lists (1 FAMILIA, 2 MEDIA,
// 3 GRANDE, 4 PEQUENA, 5 BROTO): FAMILIA 69,90, MEDIA (its VALOR) 49,90, GRANDE
// 59,90, PEQUENA 29,90.
inline void SemeiaTamanhos(const QString& cozinha = QStringLiteral("2"))
{
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, CLASSE) "
                   "values ('000030', 'PIZZA', 49.9, 69.9, 59.9, 29.9, ?, 3)",
                   {cozinha});
}

// An evening's base: period 7 open on 05/03/24, waiter 7 JOAO, PICANHA 000012
// (20,00, kitchen printer 1, group 3), CHOPP 000014 (8,50, no kitchen), payment
// forms 1 Dinheiro and 2 Cartao settled at the sale, customer 1 Consumidor.
inline void SemeiaNoite()
{
    Logon->Executa("update CONTCAIXA set CAIXA = 7");
    Logon->Executa("insert into CONTDATA (CAIXA, DATA) values (7, '2024-03-05')");
    Logon->Executa("insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')");
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE, JUNTAR) values "
                   "('000012', 'PICANHA', 20, '1', 3, 'N')");
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values ('000014', 'CHOPP', 8.5, '0', 6)");
    Logon->Executa("update FORMAPAGA set NOME = 'Dinheiro', BX = 'S' where CD = 1");
    Logon->Executa("insert into FORMAPAGA (CD, NOME, BX) values (2, 'Cartao', 'S')");
    Logon->Executa("update CLIENTES set NOME = 'Consumidor', BLOQUEIO = 'N' where CODIGO = 1");
}

// The walks start logged in as ANA with the right to pay, at the table service,
// without options or a pending search choice, every window registered.
inline void CaixaDeTeste()
{
    Entra("ANA", 32, "N");
    OpcoesSCC5 = OpcoesSCC4 = 0;
    CodigoEscolhido.clear();
    DescricaoEscolhida.clear();
    VendaBalcao.clear();
    NomeEmpresa = QStringLiteral("BAR DO ZE");
    Janelas::RegistraTodas();
}
