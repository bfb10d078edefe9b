#ifndef PLANGENERATOR_H
#define PLANGENERATOR_H

class VLDocument;

// Builds a chain-and-tree plan for tests and benchmarks: a summary heading every 20 tasks,
// its members linked in a chain with a few extra links (about 1.2 per task), the groups linked
// one after the other, and five resources assigned round the leaves. The plan is complete as the
// program would save it: bar positions, late dates, slack texts and critical flags are computed.
class PlanGenerator
{
public:
    static void build(VLDocument &doc, int taskCount);

private:
    PlanGenerator() = delete;
};

#endif
