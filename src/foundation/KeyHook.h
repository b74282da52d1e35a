#pragma once
#include <functional>

// The application-wide key handler: it sees the key presses of every window. One
// handler at a time (the main window's, or the service screen's while it is open);
// installing replaces the present one. The key is not consumed.
namespace KeyHook {

using Handler = std::function<void(int key)>;

void Instala(Handler handler);
// Removes the handler (a window that installed it is going away).
void Remove();

}  // namespace KeyHook
