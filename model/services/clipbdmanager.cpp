#include "clipbdmanager.h"

ClipbdManager::ClipbdManager() = default;

ClipbdManager::~ClipbdManager() = default;
