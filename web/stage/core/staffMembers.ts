// The three shop assistants' visitor records.
import type { Visitor } from '../../service/events';

function member(id: string, skin: string, hair: string, hairStyle: number): Visitor {
  return {
    id, name: 'Shop assistant', email: null, returning: false, device: 'desktop', source: 'direct', vip: false,
    lifetimeSpend: 0, orders: 0, look: { skin, hair, hairStyle, top: '#f2e6d0', bottom: '#3a4a4a' },
  };
}

export const staffMembers: readonly Visitor[] = [
  member('staff-1', '#f0c9a8', '#a5583a', 3),
  member('staff-2', '#d9a57e', '#5a4038', 1),
  member('staff-3', '#a8724f', '#2b2427', 0),
];

/** The character model each assistant wears. */
export const staffModelOf = (id: string): 'staff' | 'staff-2' => (id === 'staff-3' ? 'staff-2' : 'staff');
