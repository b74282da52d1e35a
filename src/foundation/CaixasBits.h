#pragma once
#include <QList>

class QCheckBox;
class QString;
class QWidget;

// Check boxes that stand for the bits of a rights or option word. Each box
// carries its bit; hidden boxes still show and write back their stored bit.
QCheckBox* NovaCaixaBit(int bit, const QString& legenda, QWidget* parent);
int BitDaCaixa(const QCheckBox* caixa);
// Ticks every box whose bit is set in the word (TemAcesso), clears the others.
void MarcaCaixas(const QList<QCheckBox*>& caixas, int palavra);
// The sum of the bits of the ticked boxes.
int SomaCaixas(const QList<QCheckBox*>& caixas);
// The box of a bit, or nullptr.
QCheckBox* CaixaDoBit(const QList<QCheckBox*>& caixas, int bit);
