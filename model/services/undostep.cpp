/*
 * Ties each step to the one pending record by serial number: the serial read at opening must still
 * match the pending one before the record is handed out, committed or dropped, and 0 means the
 * step holds none.
 */
#include "undostep.h"

#include "actionmanager.h"

UndoStep::UndoStep(VLDocument *document, UndoKind kind, unsigned int scope)
{
    ActionManager::preUndoAction(document, kind, scope);
    m_serial = ActionManager::pendingSerial();
}

UndoStep::~UndoStep()
{
    abandon();
}

UndoStep::UndoStep(UndoStep &&other) noexcept
    : m_serial(other.m_serial)
{
    // Otherwise the destructor of the moved-from step would drop the record this one now holds.
    other.m_serial = 0;
}

UndoStep &UndoStep::operator=(UndoStep &&other) noexcept
{
    if (this != &other) {
        abandon();
        m_serial = other.m_serial;
        other.m_serial = 0;
    }
    return *this;
}

bool UndoStep::isOpen() const
{
    return m_serial != 0 && m_serial == ActionManager::pendingSerial();
}

TaskAction *UndoStep::record() const
{
    return isOpen() ? ActionManager::s_undoAction : nullptr;
}

void UndoStep::commit()
{
    if (isOpen())
        ActionManager::addUndoAction();
    // With the serial at 0, the abandon() in the destructor leaves the committed record alone.
    m_serial = 0;
}

void UndoStep::abandon()
{
    if (isOpen())
        ActionManager::clearUndoAction();
    m_serial = 0;
}
