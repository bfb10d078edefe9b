/*
 * Defines the one shared map of translated words, which starts out empty.
 */
#include "translatetext.h"

QMap<int, QString> TranslateText::s_translateText;
