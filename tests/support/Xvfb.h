#pragma once
#include "support/ProcessoFilho.h"

#include <QProcessEnvironment>
#include <QString>

// A virtual X server of its own on a free display number, for as long as it lives.
struct Xvfb {
    ProcessoFilho processo;
    QString tela;  // ":n"; empty when it did not start
    Xvfb();
    ~Xvfb();
};

// The program's environment on the installation root `raiz`: through the tests'
// own server when `servidor`; on the X display `tela` (":3") when given, else offscreen.
QProcessEnvironment AmbientePrograma(const QString& raiz, bool servidor, const QString& tela = {});
