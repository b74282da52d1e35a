#pragma once
// Rows of open comandas as the service screen writes them, for the closing and
// delivery tests.
#include "foundation/FormAcessos.h"
#include "foundation/LoginSupport.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Modal.h"

#include <QSqlQuery>
#include <functional>

// The company of the printed headers.
inline void EmpresaDeTeste()
{
    NomeEmpresa = "BAR DO ZE";
    EnderecoEmpresa = "RUA A, 1";
    CidadeEmpresa = "SALVADOR";
    EstadoEmpresa = "BA";
}

// A comanda header: waiter, opening time, people and status.
inline void AbreComanda(const QString& mesa, int vendedor = 7, int climesa = 0, int status = 0,
                        const QVariant& cliente = 0)
{
    Logon->Executa("insert into cabmesa (mesa, vendedor, cliente, status, climesa, data, hora, taxa, couver) "
                   "values (?, ?, ?, ?, ?, '2024-03-05', '20:15:00', 'N', 'N')",
                   {mesa, vendedor, cliente, status, climesa});
}

// A pt-BR number ("42,5") as the SQL text the NUMERIC columns take.
inline QString Sql(QString numero) { return numero.replace(',', '.'); }

// One item row; answers its ID.
inline qint64 Lanca(const QString& mesa, const QString& codigo, const QString& nome, const QString& quant,
                    const QString& valor, const QString& cozinha = "0")
{
    Logon->Executa("insert into mesa (mesa, codigo, nomep, quant, valor, cozinha, vend) values (?, ?, ?, ?, ?, ?, 7)",
                   {mesa, codigo, nome, Sql(quant), Sql(valor), cozinha});
    return Logon->Valor("select max(id) from mesa where mesa = ?", {mesa}).toLongLong();
}

// An add-on of an item row (its price is already in the item's VALOR).
inline void Adicional(qint64 idmesa, const QString& produto, const QString& valor)
{
    Logon->Executa("insert into acompmesa (codigo, idmesa, produto, quant, cod) values (?, ?, ?, ?, 0)",
                   {QString::number(idmesa), idmesa, produto, Sql(valor)});
}

inline void Garcom(int codigo, const QString& nome)
{
    Logon->Executa("insert into vendedor (codigo, nome) values (?, ?)", {codigo, nome});
}

inline void Entregador(int codigo, const QString& nome)
{
    Logon->Executa("insert into delicad (codigo, nome) values (?, ?)", {codigo, nome});
}

inline QVariant Le(const QString& sql, const QVariantList& valores = {}) { return Logon->Valor(sql, valores); }

// Rows of a query as "a|b|c" texts.
inline QStringList Linhas(const QString& sql, const QVariantList& valores = {})
{
    QStringList r;
    QSqlQuery q(Logon->Db());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.prepare(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    q.exec();
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        r << c.join('|');
    }
    return r;
}

// Plays the user in every modal window: the supervisor dialog is answered with
// the name and password (a null name: "Sair"); any other window goes to `janela`.
class Simula {
public:
    Simula(QString nome, QString senha, std::function<int(QDialog&)> janela = {})
        : override_([this](QDialog& d) {
              if (auto* f = qobject_cast<TFormAcessos*>(&d)) {
                  ++supervisor;
                  return RespondeSupervisor(*f, nome_, senha_);
              }
              ++janelas;
              return janela_ ? janela_(d) : int(QDialog::Rejected);
          }),
          nome_(std::move(nome)), senha_(std::move(senha)), janela_(std::move(janela))
    {
    }
    int supervisor = 0;
    int janelas = 0;

private:
    Modal::Override override_;
    QString nome_, senha_;
    std::function<int(QDialog&)> janela_;
};
