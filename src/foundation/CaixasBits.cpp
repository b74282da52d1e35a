/*
 * Keeps each check box's bit in a Qt dynamic property, so a list of boxes reads from and writes
 * back to an integer word.
 */
#include "foundation/CaixasBits.h"

#include "foundation/SharedRoutines.h"

#include <QCheckBox>

namespace {
const char* const kBit = "bit";
}

QCheckBox* NovaCaixaBit(int bit, const QString& legenda, QWidget* parent)
{
    auto* c = new QCheckBox(legenda, parent);
    c->setProperty(kBit, bit);
    return c;
}

int BitDaCaixa(const QCheckBox* caixa) { return caixa->property(kBit).toInt(); }

void MarcaCaixas(const QList<QCheckBox*>& caixas, int palavra)
{
    for (QCheckBox* c : caixas)
        c->setChecked(TemAcesso(palavra, BitDaCaixa(c)) == QLatin1String("S"));
}

int SomaCaixas(const QList<QCheckBox*>& caixas)
{
    int soma = 0;
    // Bits are added, not ORed: two ticked boxes carrying the same bit add it twice.
    for (const QCheckBox* c : caixas)
        if (c->isChecked())
            soma += BitDaCaixa(c);
    return soma;
}

QCheckBox* CaixaDoBit(const QList<QCheckBox*>& caixas, int bit)
{
    // The first box in list order carrying the bit is answered.
    for (QCheckBox* c : caixas)
        if (BitDaCaixa(c) == bit)
            return c;
    return nullptr;
}
