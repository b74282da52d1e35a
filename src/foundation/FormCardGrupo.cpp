/*
 * Runs the menu group register on top of TCardapioLista. The base receives the title, the NOME and
 * ATIVO columns and the image hints. This class supplies Le, which lists every TIPOS row by name,
 * and Alterna, which toggles one group through Cardapio.
 */
#include "foundation/FormCardGrupo.h"

#include "foundation/Cardapio.h"
#include "foundation/Logon.h"

#include <QSqlQuery>

TFormCardGrupo::TFormCardGrupo(QWidget* parent)
    : TCardapioLista(parent, {QStringLiteral("Cadastro dos Grupos para o Cardapio Eletronico")},
                     {QStringLiteral("NOME"), QStringLiteral("ATIVO")}, -1,
                     {QStringLiteral("Selecione uma imagem para o grupo"),
                      QStringLiteral("Escolha uma imagem mais quadrada possivel"),
                      QStringLiteral("Pode ser imagem tipo JPG, BMP ou PNG")})
{
    setWindowTitle(QStringLiteral("Cadastro de Grupo (Cardapio)"));
}

QList<TCardapioLista::Linha> TFormCardGrupo::Le()
{
    // Le does not catch SqlError; any query error goes to its caller.
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Tipos"),
                                     QStringLiteral("select ID, NOME, ATIVO from TIPOS order by NOME"), {},
                                     QStringLiteral("open"));
    QList<Linha> l;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Each row carries the group's ID, its image file from Cardapio::ArquivoGrupo, and the two
        // shown columns in query order.
        l << Linha{id, Cardapio::ArquivoGrupo(id), {q.value(1).toString(), q.value(2).toString()}};
    }
    return l;
}

void TFormCardGrupo::Alterna(qint64 id) { Cardapio::AlternaGrupo(*Logon, id); }
