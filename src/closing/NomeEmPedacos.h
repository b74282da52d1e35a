#pragma once
#include <QString>
#include <QStringList>

// A name printed whole on a narrow receipt: its consecutive pieces of `largura`
// characters, trailing blanks dropped first; one (empty) piece for an empty name.
QStringList NomeEmPedacos(const QString& nome, int largura);
