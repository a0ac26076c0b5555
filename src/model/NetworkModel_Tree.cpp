// What the set-up wizard's network tree shows of the model.
#include "data/ProjectDatasets.h"
#include "model/NetworkModel.h"

namespace {
TNetworkTreeNode nodeOf(const QString& text, TEEShield* data) { return TNetworkTreeNode{text, data, {}}; }
}  // namespace

QList<TNetworkTreeNode> NetworkTreeNodes()
{
    QList<TNetworkTreeNode> nodes;
    if (NetworkRoot == nullptr)
        return nodes;
    // The switchgear's outgoing feeders are shared out among its panels in
    // list order; one running position serves the whole tree.
    int position = 0;
    for (TEEShield* s : NetworkRoot->Shields) {
        TNetworkTreeNode shieldNode = nodeOf(s->GetCaption(), s);
        for (TEInFider* f : s->InFiders)
            shieldNode.Children.append(nodeOf(f->RouteText(), f));
        if (s->GetType() != ElementType::Kpy) {
            for (TEOutFider* f : s->OutFiders)
                shieldNode.Children.append(nodeOf(f->RouteText(), f));
        } else {
            for (TEEShield* k : NetworkRoot->KpyShields) {
                TNetworkTreeNode panelNode = nodeOf(k->GetCaption(), k);
                for (TEInFiderShieldKpy* f : k->KpyInFiders)
                    panelNode.Children.append(nodeOf(f->RouteText(), f));
                for (int i = 0; i < k->KpyOutFiders.Count() && position < s->OutFiders.Count(); ++i, ++position) {
                    TEOutFider* f = s->OutFiders[position];
                    panelNode.Children.append(nodeOf(f->RouteText(), f));
                }
                shieldNode.Children.append(panelNode);
            }
        }
        nodes.append(shieldNode);
    }
    return nodes;
}
