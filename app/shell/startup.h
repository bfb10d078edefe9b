#ifndef STARTUP_H
#define STARTUP_H

#include <functional>

class QSplashScreen;
class QString;

// Shows the start-up animation on the splash and waits; true when the first argument is
// "New Version" or a native document.
bool softStartLoading(QSplashScreen *splash);
// The same, running duringWait once the splash is painted; the wait is what is left of it.
bool softStartLoading(QSplashScreen *splash, const std::function<void()> &duringWait);

// Loads the program's translations for the language of the settings; English needs none.
void installTranslations(const QString &programFolder);

// The whole run of the program, from the guard to the teardown.
int runProgram(int &argc, char **argv);

#endif
