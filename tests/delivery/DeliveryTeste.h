/*
 * Seeds and builds data for the delivery tests. SemeiaDelivery opens period 7 and adds products
 * with class and composition settings, a two-part kit, two complements of group 3, a fee zone, a
 * deliverer and exactly three payment forms. Pedido reads one deliped row back as a single text
 * for comparison. ItemDe and Adicional build the item and add-on values the order window would
 * pass. SemeiaDelivery writes through Logon, so it needs an open test connection.
 */
#pragma once
// A delivery order as the order window writes it, for the delivery tests.
#include "closing/ComandaTeste.h"
#include "delivery/PedidoDelivery.h"

// Period 7 open, products for plain, sized, weighed and composed items, a
// complement group, a fee and a deliverer.
inline void SemeiaDelivery()
{
    Logon->Executa("update CONTCAIXA set CAIXA = 7");
    // Keeps the in-memory period equal to the CONTCAIXA row just updated.
    CaixaAtual = 7;
    const auto produto = [](const QString& codigo, const QString& nome, const QString& valor, int classe = 0,
                            const QString& composicao = "N", double vfamilia = 0) {
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE, COMPOSICAO, VFAMILIA, CUSTO) "
                       "values (?, ?, ?, '1', ?, ?, ?, 1)",
                       {codigo, nome, valor, classe, composicao, vfamilia});
    };
    produto("000012", "X-BURGUER", "20.00", 3);
    produto("000101", "PIZZA CALABRESA", "30.00", 4, "N", 50);
    produto("000102", "PIZZA MUSSARELA", "40.00", 4, "N", 60);
    produto("000123", "QUEIJO KG", "9.00");
    // COMBO is the only product marked "S", and its parts come from KITPROD: one REFRI and two
    // BATATA.
    produto("000300", "COMBO", "25.00", 0, "S");
    produto("000301", "REFRI", "5.00");
    produto("000302", "BATATA", "8.00");
    Logon->Executa("insert into KITPROD (CODIGO, CODPROD, QUANT) values ('000300', '000301', 1)");
    Logon->Executa("insert into KITPROD (CODIGO, CODPROD, QUANT) values ('000300', '000302', 2)");
    Logon->Executa("insert into COMPLEMENTO (CODIGO, NOME, GRUPO, VALOR) values (1, 'CATUPIRY', 3, 3)");
    Logon->Executa("insert into COMPLEMENTO (CODIGO, NOME, GRUPO, VALOR) values (2, 'BACON', 3, 2)");
    Logon->Executa("insert into ENTREGA (ID, BAIRRO, TAXA) values (5, 'CENTRO', 5)");
    Logon->Executa("insert into DELICAD (ID, CODIGO, NOME) values (1, 3, 'MOTOBOY')");
    // The table is emptied first, so only these three forms exist, and FIADO is the only one with
    // BX 'N'.
    Logon->Executa("delete from FORMAPAGA");
    Logon->Executa("insert into FORMAPAGA (ID, CD, NOME, BX) values (1, 1, 'DINHEIRO', 'S')");
    Logon->Executa("insert into FORMAPAGA (ID, CD, NOME, BX) values (2, 2, 'CARTAO', 'S')");
    Logon->Executa("insert into FORMAPAGA (ID, CD, NOME, BX) values (3, 3, 'FIADO', 'N')");
}

// The order row as one text.
inline QString Pedido(qint64 id)
{
    // QList::value(0) gives an empty text when no order has this id.
    return Linhas("select mesa, nome, cast(valor as varchar(20)), status, taxa, vendedor, fp1, fp2, fp3 "
                  "from deliped where id = ?",
                  {id})
        .value(0);
}

// An item of an order as the window confirms it.
inline ItemDelivery ItemDe(qint64 pedido, const QString& codigo, const QString& nome, const QString& quant,
                           const QString& preco, const QString& fone = "009876")
{
    ItemDelivery i;
    i.pedido.id = pedido;
    i.pedido.fone = fone;
    i.pedido.nome = "ANA";
    i.codigo = codigo;
    i.nome = nome;
    // Parse is dereferenced unchecked, so quantity and price must be valid numbers. The customer
    // name is always "ANA", and the phone has a default.
    i.quant = *Decimal::Parse(quant);
    i.preco = *Decimal::Parse(preco);
    return i;
}

inline LinhaAcompanha Adicional(const QString& texto, const QString& valor)
{
    // Only the add-on's text and value are filled, and every other field keeps its default.
    LinhaAcompanha l;
    l.Produto = texto;
    l.Valor = *Decimal::Parse(valor);
    return l;
}
