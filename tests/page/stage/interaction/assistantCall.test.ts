// @vitest-environment happy-dom
// The assistant's call on a drawn shop: one assistant shows the call's bubble, named for a
// screen reader, and stopping the call takes it away.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { drawnStage, leaveDrawingWorld, useDrawingWorld } from '../fixtures/drawnStage';

beforeEach(useDrawingWorld);
afterEach(leaveDrawingWorld);

describe('the assistant’s call', () => {
  it('shows one labelled bubble while calling and none after', async () => {
    const stage = await drawnStage();
    stage.call('activity');
    const calling = stage.crowd.staff.filter((s) => s.bubble !== null);
    expect(calling).toHaveLength(1);
    expect(calling[0]!.bubble).toEqual({ icon: 'activity', label: 'Your assistant has noticed something' });
    stage.call(null);
    expect(stage.crowd.staff.every((s) => s.bubble === null)).toBe(true);
    stage.stop();
  });
});
