// The people of the shop and their simulation, without any drawing: the intake with its
// admission limit, one step of every shopper and assistant, and the removal of gone shoppers.
// Every event that comes in reaches `report` exactly once, with its shopper when one acts it
// out and with none when the shop had no figure for it (full, already leaving, dropped).
import type { ShopperEvent, Visitor } from '../../service/events';
import type { Point } from '../layout/layoutTables';
import { Person } from '../people/person';
import { CrowdRules, type CatPlace } from '../people/keepApart';
import { ChoreClock, chooseChores, greetShoppers, type ChoreContext, type Greeted } from '../people/staffRules';

export interface CrowdHooks {
  /** A shopper starts to act an event out (the stage's order moment and bell hang here). */
  started(person: Person, event: ShopperEvent): void;
  /** Every event exactly once: with its shopper, or null when no figure acts it out. */
  report(event: ShopperEvent, person: Person | null): void;
  makeShopper(visitor: Visitor): Person;
  /** A shopper is about to be removed for good. */
  gone(person: Person): void;
  chores(): ChoreContext | null;
  shown(person: Person): boolean;
  /** Assistants that keep the door and other shared things moving after the people's moves. */
  afterStep?(dt: number): void;
  /** The selected shopper, around whom the others make room. */
  selected?(): Person | null;
  /** Where the shop cats lie. */
  cats?(): readonly CatPlace[];
}

export class Crowd {
  readonly people = new Map<string, Person>();
  staff: Person[] = [];
  maxPeople = 30;
  now = 0;
  dt = 0;
  readonly greeted: Greeted = new Map();
  readonly rules = new CrowdRules();
  private readonly choreClock = new ChoreClock();
  private readonly hooks: CrowdHooks;

  constructor(hooks: CrowdHooks) {
    this.hooks = hooks;
  }

  readonly started = (person: Person, event: ShopperEvent): void => {
    this.hooks.started(person, event);
    this.hooks.report(event, person);
  };

  /** Takes one event in; a visitor already inside always gets it, a new one only while there is room. */
  ingest(event: ShopperEvent): void {
    const id = event.visitor?.id;
    if (typeof id !== 'string') return;
    const person = this.people.get(id);
    if (person) {
      // A shopper on its way out acts nothing more; the page still hears of the event.
      if (person.leaving || person.gone) this.hooks.report(event, null);
      else person.push(event);
      return;
    }
    if (event.activity === 'leave' || this.people.size >= this.maxPeople) {
      this.hooks.report(event, null);
      return;
    }
    const shopper = this.hooks.makeShopper(event.visitor);
    this.people.set(id, shopper);
    shopper.push(event);
  }

  step(dt: number): void {
    this.now += dt;
    this.dt = dt;
    const now = this.now;
    for (const person of this.people.values()) {
      person.update(dt, now, this.started);
      if (person.leaving && now > person.outBy) person.gone = true;
    }
    for (const [id, person] of this.people) {
      if (!person.gone) continue;
      this.remove(id, person);
    }
    for (const s of this.staff) s.update(dt, now, this.started);
    const context = this.hooks.chores();
    const shoppers = [...this.people.values()];
    if (context) chooseChores(this.staff, shoppers, now, context, this.choreClock);
    const layout = (shoppers[0] ?? this.staff[0])?.layout;
    if (layout) {
      this.rules.keepApart({
        layout, shoppers, staff: this.staff, selected: this.hooks.selected?.() ?? null,
        cats: this.hooks.cats?.() ?? [], shown: this.hooks.shown,
      }, now, dt);
    }
    greetShoppers(this.staff, shoppers, now, this.greeted, this.hooks.shown);
    this.hooks.afterStep?.(dt);
  }

  /** Takes a shopper out for good; events it never acted out still reach the page. */
  remove(id: string, person: Person): void {
    this.people.delete(id);
    this.greeted.delete(person);
    this.hooks.gone(person);
    for (const event of person.queue.splice(0)) this.hooks.report(event, null);
    person.dispose();
  }

  /** Shoppers within a distance of a point on one floor, for the order moment's applause. */
  near(point: Point, floor: number, within: number, except: Person): Person[] {
    return [...this.people.values()].filter((p) => p !== except && p.floor === floor && !p.onStairs
      && Math.hypot(p.pos[0] - point[0], p.pos[1] - point[1]) <= within);
  }
}
