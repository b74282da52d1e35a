#pragma once

class QLineEdit;

namespace Cadastro {

// Letters typed into the edit come in upper (or lower) case; text the program
// loads into it shows as stored.
void Maiusculas(QLineEdit* e);
void Minusculas(QLineEdit* e);

}  // namespace Cadastro
