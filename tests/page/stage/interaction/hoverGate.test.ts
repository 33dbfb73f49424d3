import { describe, expect, it } from 'vitest';
import { HoverGate } from '../../../../web/stage/interaction/hoverGate';

const at = (x: number) => ({ clientX: x, clientY: 0 });

describe('hover tests at most every 66 ms', () => {
  it('runs the first move at once, keeps a move that came too soon for the frame that finds it due', () => {
    const gate = new HoverGate();
    expect(gate.moved(at(1), 0)).toEqual(at(1));
    expect(gate.moved(at(2), 20)).toBeNull();
    expect(gate.moved(at(3), 40)).toBeNull();
    expect(gate.frame(50)).toBeNull();
    // The latest point is the one tested, once.
    expect(gate.frame(66)).toEqual(at(3));
    expect(gate.frame(200)).toBeNull();
    expect(gate.moved(at(4), 200)).toEqual(at(4));
  });

  it('drops a waiting point when the pointer leaves', () => {
    const gate = new HoverGate();
    gate.moved(at(1), 0);
    gate.moved(at(2), 10);
    gate.clear();
    expect(gate.frame(100)).toBeNull();
  });
});
