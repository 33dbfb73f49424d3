// @vitest-environment happy-dom
// Only the main window's shop remembers the render level it stepped to for the next start: the
// small view's shop (a small, slow window) and a self-test run never set the main window's level.
import * as THREE from 'three';
import { describe, expect, it } from 'vitest';
import type { MakeStage } from '../../../../web/app/page-context';
import { Stage } from '../../../../web/stage/core/stage';
import { freshStageState } from '../../../../web/stage/core/stageState';
import type { ModelSet } from '../../../../web/stage/models/modelSet';
import { qualityKey } from '../../../../web/stage/view/renderQuality';
import { seeded } from '../../service/seeded';
import { stubFigure } from '../../stage/people';
import { bootedPagePerTest } from '../../views/start-view';

const emptySet: ModelSet = { props: new Map(), shoppers: [], byName: new Map(), staff: null, staff2: null };

const booted = bootedPagePerTest();

/** A real stage without drawing, remembering its level in the page's local storage. */
const headlessStage: MakeStage = (host, events) => new Stage(host, events, {
  headless: true, state: freshStageState(seeded(5)), loadModels: async () => emptySet, storage: window.localStorage,
  makeFigure: () => {
    const figure = stubFigure();
    figure.root.add(new THREE.Mesh());
    return figure;
  },
});

describe('the render level a shop stepped to', () => {
  it.each([
    ['the main window', '', true],
    ['the main window in a self-test', '?selftest', false],
    ['the small view', '?mini=1', false],
  ])('%s: kept for the next start %s', async (_name, query, kept) => {
    const page = await booted.start(query, { makeStage: headlessStage });
    const stage = page.need('shop')?.stage as Stage | null;
    expect(stage).not.toBeNull();
    // What the render loop does when frames come too slowly for long.
    stage!.setQuality(3);
    expect(stage!.quality).toBe(3);
    expect(window.localStorage.getItem(qualityKey) !== null).toBe(kept);
  });
});
