/*
 * Cuts a name into consecutive pieces of a given width after dropping trailing whitespace; a width
 * of zero or less stops the cutting after the first piece.
 */
#include "closing/NomeEmPedacos.h"

QStringList NomeEmPedacos(const QString& nome, int largura)
{
    qsizetype fim = nome.size();
    while (fim > 0 && nome.at(fim - 1).isSpace())
        --fim;
    const QString inteiro = nome.left(fim);
    QStringList r{inteiro.left(largura)};
    for (qsizetype de = largura; largura > 0 && de < inteiro.size(); de += largura)
        r << inteiro.mid(de, largura);
    return r;
}
